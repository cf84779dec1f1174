// Certificates are verified: a server with a certificate nobody vouches for is refused with a
// security problem, whatever the OnSecurityProblem handler answers.

#include "download/moniker_layer.h"
#include "tests/download/download_recorder.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

// Self-signed for 127.0.0.1, valid until 2126; made only for this test.
const char* const self_signed_certificate =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBkDCCATagAwIBAgIUCklmfJNiGxpPYSvFnfgNO09F1k0wCgYIKoZIzj0EAwIw\n"
    "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIwNzA4MzIwM1oYDzIxMjYxMTEz\n"
    "MDgzMjAzWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
    "PQMBBwNCAAQQkcu/u2yW+ufVGcJSDqfwoS7Gwo/5FILJCpKqumV0/nN/KoACYJpa\n"
    "9mj1ij5XnJZPcOjF++pYGmEyjbJV3SImo2QwYjAdBgNVHQ4EFgQUjZlB6LzyRXy8\n"
    "3FnFTpZwgKiI6iMwHwYDVR0jBBgwFoAUjZlB6LzyRXy83FnFTpZwgKiI6iMwDwYD\n"
    "VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC\n"
    "IB5gaytV8iI5QsLORonbeOWvhsEC2CjmJ4MjgANC3yflAiEA5OqgIWLiKh6Sl9/V\n"
    "LT/Zf/5Q71pf83rD5la5FOUqVGs=\n"
    "-----END CERTIFICATE-----\n";
const char* const self_signed_key =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgedrXJ9CIAFftc3QF\n"
    "u6boZmflV1HW1XI5Db9z8hzt0vmhRANCAAQQkcu/u2yW+ufVGcJSDqfwoS7Gwo/5\n"
    "FILJCpKqumV0/nN/KoACYJpa9mj1ij5XnJZPcOjF++pYGmEyjbJV3SIm\n"
    "-----END PRIVATE KEY-----\n";

// Answers every connection with a TLS handshake under the self-signed certificate and, should
// the client go on, with a page that must never be seen.
class SelfSignedServer : public QTcpServer {
protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) return;
        socket->setLocalCertificate(QSslCertificate(QByteArray(self_signed_certificate)));
        socket->setPrivateKey(QSslKey(QByteArray(self_signed_key), QSsl::Ec));
        QObject::connect(socket, &QSslSocket::encrypted, socket, [socket] {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nsecret");
        });
        socket->startServerEncryption();
    }
};

TEST(Certificates, SelfSignedServerIsRefusedAsASecurityProblem) {
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend for the test server";
    MonikerLayer layer;
    SelfSignedServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    TUrlDownload download(layer);
    DownloadRecorder rec(download);
    int problems = 0;
    download.OnSecurityProblem = [&](TBSCB&, Cardinal) {
        ++problems;
        return S_OK;  // an answer that would ignore the problem changes nothing
    };
    const std::string url = "https://127.0.0.1:" + std::to_string(server.serverPort()) + "/";
    download.Download(url);
    ASSERT_TRUE(wait_until([&] { return rec.finished(url); }));
    EXPECT_EQ(rec.final_of(url)->result, INET_E_SECURITY_PROBLEM);
    EXPECT_EQ(rec.final_of(url)->body, "");
    EXPECT_EQ(problems, 1);
    EXPECT_EQ(HResultToStr(INET_E_SECURITY_PROBLEM), "A security problem was encountered.");
}

}  // namespace
