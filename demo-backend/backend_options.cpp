#include "backend_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace {

// The one place the demo accounts' password comes from unless --demo-password names another.
const QString defaultDemoPassword = QStringLiteral("demo1234");

[[noreturn]] void refuse(const QCommandLineParser &parser, const QString &message) {
    qCritical().noquote() << message << "\n" << parser.helpText();
    std::exit(2);
}

qint64 numberOption(const QCommandLineParser &parser, const QString &name, qint64 highest) {
    bool numeric = false;
    const qint64 value = parser.value(name).toLongLong(&numeric);
    if (!numeric || value < 0 || value > highest)
        refuse(parser, QStringLiteral("--%1 takes a number from 0 to %2").arg(name).arg(highest));
    return value;
}

} // namespace

BackendOptions parseBackendOptions() {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sandbox HTTPS backend for trying Tolvane Telecaller Desktop."));
    parser.addHelpOption();
    const QString defaultDatabase = QDir::tempPath() + u"/tolvane-demo/demo.sqlite";
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("Port to listen on at 127.0.0.1."), QStringLiteral("port"),
         QStringLiteral("8443")},
        {QStringLiteral("cert"), QStringLiteral("Server certificate (PEM)."), QStringLiteral("file")},
        {QStringLiteral("key"), QStringLiteral("Private key of the certificate (PEM, RSA or EC)."),
         QStringLiteral("file")},
        {QStringLiteral("database"), QStringLiteral("SQLite file; created and seeded when new."),
         QStringLiteral("file"), defaultDatabase},
        {QStringLiteral("reset"), QStringLiteral("Delete the SQLite file first, for fresh seed data.")},
        {QStringLiteral("leads"),
         QStringLiteral("Give the demo telecaller at least this many generated leads."),
         QStringLiteral("count"), QStringLiteral("0")},
        {QStringLiteral("demo-password"), QStringLiteral("Password of the seeded demo accounts."),
         QStringLiteral("password"), defaultDemoPassword},
        {QStringLiteral("token-lifetime"), QStringLiteral("Seconds an access token stays valid."),
         QStringLiteral("seconds"), QStringLiteral("43200")},
    });
    parser.process(*QCoreApplication::instance());

    BackendOptions options;
    options.port = quint16(numberOption(parser, QStringLiteral("port"), 65535));
    options.certificatePath = parser.value(QStringLiteral("cert"));
    options.keyPath = parser.value(QStringLiteral("key"));
    if (options.certificatePath.isEmpty() || options.keyPath.isEmpty())
        refuse(parser, QStringLiteral("--cert and --key are required"));
    options.databasePath = parser.value(QStringLiteral("database"));
    options.reset = parser.isSet(QStringLiteral("reset"));
    options.generatedLeads = int(numberOption(parser, QStringLiteral("leads"), 10'000'000));
    options.demoPassword = parser.value(QStringLiteral("demo-password"));
    options.tokenLifetimeSeconds = numberOption(parser, QStringLiteral("token-lifetime"), 365LL * 24 * 3600);
    return options;
}
