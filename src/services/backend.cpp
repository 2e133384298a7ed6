#include "services/backend.h"

#include "services/call_owner.h"
#include "services/transport_module.h"

#include <QFile>
#include <QSslCertificate>
#include <QUrl>

namespace {

QUrl checkedApiBaseUrl(const QString &apiBaseUrl) {
    // An installed program names no backend of its own: the user's or the
    // system's configuration file has to.
    if (apiBaseUrl.trimmed().isEmpty())
        throw ConfigurationError(Backend::tr(
            "No backend is configured: set apiBaseUrl under [backend] in ~/.config/Tolvane/telecaller.conf "
            "or /etc/xdg/Tolvane/telecaller.conf"));
    const QUrl url(apiBaseUrl, QUrl::StrictMode);
    const QString shown = url.toDisplayString(QUrl::RemoveUserInfo);
    if (!apiBaseUrl.startsWith(QLatin1String("https://")))
        throw ConfigurationError(Backend::tr("The backend address must start with \"https://\", but it is "
                                             "\"%1\" (setting backend/apiBaseUrl)")
                                     .arg(shown));
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment())
        throw ConfigurationError(
            Backend::tr("The backend address \"%1\" is not a valid address (setting backend/apiBaseUrl)")
                .arg(shown));
    return url;
}

// The address every path is appended to: without user information (libcurl
// would send it as credentials) and without a trailing "/", since every path
// starts with one.
QByteArray baseUrlOf(const QUrl &url) {
    QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    while (path.endsWith('/'))
        path.chop(1);
    return "https://" + url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toLatin1() + path;
}

// The extra CA file, once we know it holds a certificate: libcurl would only
// find out at the first handshake, and then for every call.
QByteArray checkedExtraCaCertificates(const QString &file) {
    if (file.isEmpty())
        return {};
    if (QSslCertificate::fromPath(file, QSsl::Pem).isEmpty())
        throw ConfigurationError(Backend::tr("No PEM certificate could be read from \"%1\" "
                                             "(setting backend/extraCaCertificates)")
                                     .arg(file));
    return QFile::encodeName(file);
}

void requirePositive(qint64 value, const char *what, const char *setting) {
    if (value <= 0)
        throw ConfigurationError(Backend::tr("The %1 must be a positive number (setting backend/%2)")
                                     .arg(QLatin1String(what), QLatin1String(setting)));
}

// A line break or NUL would end the header early and let the rest of the
// value pass as headers of its own.
void requireSendable(const HttpHeaders &headers) {
    for (const auto &[name, value] : headers)
        if (value.contains('\r') || value.contains('\n') || value.contains('\0'))
            throw RequestError(Backend::tr("The request cannot be sent: its %1 header holds a line break")
                                   .arg(QString::fromLatin1(name)));
}

} // namespace

Backend::Backend(const BackendSettings &settings)
    : m_policy{{}, settings.inactivityTimeout, settings.callDeadline, settings.answerSizeLimit} {
    try {
        m_baseUrl = baseUrlOf(checkedApiBaseUrl(settings.apiBaseUrl));
        m_policy.extraCaCertificatesFile = checkedExtraCaCertificates(settings.extraCaCertificatesFile);
        requirePositive(settings.answerSizeLimit, "answer size limit", "answerSizeLimitMiB");
        requirePositive(settings.callDeadline.count(), "call deadline", "callDeadlineSeconds");
    } catch (const ConfigurationError &error) {
        m_configurationError = error;
    }
}

Backend::~Backend() = default;

QCoro::Task<HttpResponse> Backend::send(HttpRequest request) {
    // Taken before anything else: the caller's scope holds only until the first wait.
    const QObject *owner = CallOwnerScope::current();
    if (m_configurationError)
        throw *m_configurationError;
    requireSendable(request.headers);
    QByteArray url = m_baseUrl + request.path;
    if (!request.query.isEmpty())
        url += '?' + request.query;
    if (!m_transport)
        m_transport = transportModule::newTransport(m_policy);
    co_return co_await m_transport->send(std::move(url), std::move(request), owner);
}

void Backend::closeKeptConnections() {
    if (m_transport)
        m_transport->closeKeptConnections();
}
