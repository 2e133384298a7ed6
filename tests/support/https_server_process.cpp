/*
 * Holds both ends of a test server that runs as a second copy of the test executable. The parent
 * starts the copy with an environment variable set and blocks until it prints its port; the copy
 * serves until it is killed.
 */
#include "support/https_server_process.h"

#include "support/test_https_server.h"

#include <QCoreApplication>

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace {

const QByteArray bytesPath = "/bytes/";

ScriptedResponse answerTo(const RecordedRequest &request) {
    // For "/bytes/12" the seven characters of the prefix are cut off and 12 blanks are sent.
    if (request.target.startsWith(bytesPath))
        return ScriptedResponse::json(200,
                                      QByteArray(request.target.sliced(bytesPath.size()).toLongLong(), ' '));
    return ScriptedResponse::json(200, "{}");
}

} // namespace

HttpsServerProcess::HttpsServerProcess() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOLVANE_SERVE_HTTPS"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    // Only stderr is passed through; stdout stays a pipe, from which the port is read.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationFilePath(), {});
    // The server's first line is its port.
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(20000))
            throw std::runtime_error("the server process did not start");
    m_port = quint16(m_process.readLine().trimmed().toUInt());
}

HttpsServerProcess::~HttpsServerProcess() {
    m_process.kill();
    m_process.waitForFinished();
}

BackendSettings HttpsServerProcess::backendSettings() const {
    return TestHttpsServer::backendSettingsFor(m_port);
}

int serveHttpsForParentProcess() {
    // Nothing is left serving when the test ends early.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    TestHttpsServer server;
    server.setHandler(&answerTo);
    std::printf("%u\n", unsigned(server.port()));
    // Output to a pipe is buffered, so without the flush the parent would wait for a port that
    // never arrives.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
