#include "services/backend.h"

#include <QCoroSignal>
#include <QSslCertificate>
#include <QUrl>

namespace {

QUrl checkedApiBaseUrl(const QString &apiBaseUrl) {
    const QUrl url(apiBaseUrl, QUrl::StrictMode);
    const QString shown = url.toDisplayString(QUrl::RemoveUserInfo);
    if (!apiBaseUrl.startsWith(QLatin1String("https://")))
        throw ConfigurationError(QStringLiteral("The backend address must start with \"https://\", but it is "
                                                "\"%1\" (setting backend/apiBaseUrl)")
                                     .arg(shown));
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery() || url.hasFragment())
        throw ConfigurationError(
            QStringLiteral("The backend address \"%1\" is not a valid address (setting backend/apiBaseUrl)")
                .arg(shown));
    return url;
}

HttpEndpoint endpointOf(const QUrl &url) {
    return {url.host(QUrl::FullyEncoded), quint16(url.port(443)),
            url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toLatin1()};
}

// The system's roots, plus our extra ones if any. Without extra ones the
// default configuration looks the roots up as it needs them; a list of our
// own has to name the system's roots too (reading them all takes ~150 ms),
// since adding to the default configuration would stop them from loading.
QSslConfiguration trustConfiguration(const QString &extraCaCertificatesFile) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (extraCaCertificatesFile.isEmpty())
        return tls;
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(extraCaCertificatesFile, QSsl::Pem);
    if (extra.isEmpty())
        throw ConfigurationError(QStringLiteral("No PEM certificate could be read from \"%1\" "
                                                "(setting backend/extraCaCertificates)")
                                     .arg(extraCaCertificatesFile));
    tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    return tls;
}

// A line break or NUL would end the header early and let the rest of the
// value pass as headers of its own.
void requireSendable(const HttpHeaders &headers) {
    for (const auto &[name, value] : headers)
        if (value.contains('\r') || value.contains('\n') || value.contains('\0'))
            throw RequestError(QStringLiteral("The request cannot be sent: its %1 header holds a line break")
                                   .arg(QString::fromLatin1(name)));
}

} // namespace

Backend::Backend(const BackendSettings &settings) : m_inactivityTimeout(settings.inactivityTimeout) {
    try {
        const QUrl apiBaseUrl = checkedApiBaseUrl(settings.apiBaseUrl);
        m_endpoint = endpointOf(apiBaseUrl);
        m_basePath = apiBaseUrl.path(QUrl::FullyEncoded).toLatin1();
        m_tls = trustConfiguration(settings.extraCaCertificatesFile);
    } catch (const ConfigurationError &error) {
        m_configurationError = error;
    }
}

QCoro::Task<HttpResponse> Backend::send(HttpRequest request) {
    if (m_configurationError)
        throw *m_configurationError;
    requireSendable(request.headers);
    auto *exchange = new HttpExchange(m_endpoint, m_tls, m_inactivityTimeout);
    exchange->start(request.wireForm(m_endpoint.hostHeader, m_basePath));
    if (!exchange->isFinished())
        co_await qCoro(exchange, &HttpExchange::finished);
    // We may be inside the exchange's finished signal here.
    exchange->deleteLater();
    co_return exchange->result();
}
