/*
 * Runs the demo backend as a child process on a local port, with its database in the object's own
 * folder, and lets tests look into that database through a second, read-only connection.
 * Construction only launches the process, so isListening() has to succeed before requests or store
 * queries are made.
 */
#include "support/sandbox_backend.h"

#include "support/test_https_server.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTest>

namespace {

QString certificate(const QString &name) {
    return QStringLiteral(TOLVANE_TEST_DATA_DIR "/certs/") + name;
}

bool accepts(quint16 port) {
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    return probe.waitForConnected(200);
}

} // namespace

// The folder's path doubles as the connection name, which keeps the connections of several
// backends apart in Qt's global registry.
SandboxBackend::SandboxBackend(const QStringList &extraArguments)
    : m_port(TestHttpsServer::closedPort()), m_connectionName(m_folder.path()) {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TOLVANE_DEMO_BACKEND),
                    QStringList{QStringLiteral("--port"), QString::number(m_port), QStringLiteral("--cert"),
                                certificate(QStringLiteral("server.pem")), QStringLiteral("--key"),
                                certificate(QStringLiteral("server.key")), QStringLiteral("--database"),
                                m_folder.filePath(QStringLiteral("sandbox.sqlite")),
                                QStringLiteral("--reset")} +
                        extraArguments);
    // This only registers the connection; the file is opened at the first query, because a
    // read-only open cannot create it.
    QSqlDatabase store = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    store.setDatabaseName(m_folder.filePath(QStringLiteral("sandbox.sqlite")));
    store.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
}

SandboxBackend::~SandboxBackend() {
    // Passing false avoids opening a connection that was never used. The handle is a temporary,
    // gone before removeDatabase(), which needs the connection to be out of use.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_process.terminate();
    m_process.waitForFinished();
}

bool SandboxBackend::isListening() {
    // The process state is checked along with the port, since a connection alone could be answered
    // by some other program after the backend has exited.
    return m_process.waitForStarted() &&
           QTest::qWaitFor([this] { return m_process.state() == QProcess::Running && accepts(m_port); },
                           30000) &&
           m_process.state() == QProcess::Running;
}

BackendSettings SandboxBackend::settings() const {
    return TestHttpsServer::backendSettingsFor(m_port);
}

QVariant SandboxBackend::storeValue(const QString &sql, const QVariantList &values) const {
    // A query without rows gives an invalid QVariant.
    return storeColumn(sql, values).value(0);
}

QVariantList SandboxBackend::storeColumn(const QString &sql, const QVariantList &values) const {
    QSqlDatabase store = QSqlDatabase::database(m_connectionName);
    QSqlQuery query(store);
    if (!query.prepare(sql))
        qFatal("cannot read the sandbox store: %s", qPrintable(query.lastError().text()));
    // Values are bound by position, so they must follow the order of the placeholders.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        qFatal("cannot read the sandbox store: %s", qPrintable(query.lastError().text()));
    QVariantList column;
    while (query.next())
        column.append(query.value(0));
    return column;
}
