#include "services/backend_requests.h"

#include "util/json_writer.h"

#include <QStringEncoder>

#include <cstring>

namespace {

// A body is UTF-8 JSON and its content type says so; sign-out has no body and
// sends the bare media type.
const QByteArray jsonContentType = QByteArrayLiteral("application/json");
const QByteArray jsonBodyContentType = QByteArrayLiteral("application/json; charset=utf-8");

std::pair<QByteArray, QByteArray> contentType(const QByteArray &value) {
    return {QByteArrayLiteral("Content-Type"), value};
}

// The token is encoded straight into the header's value: a temporary copy would
// go back to the allocator with the token still in it.
std::pair<QByteArray, QByteArray> bearer(QStringView accessToken) {
    static constexpr QByteArrayView scheme = "Bearer ";
    QStringEncoder utf8(QStringEncoder::Utf8);
    QByteArray value(scheme.size() + utf8.requiredSpace(accessToken.size()), Qt::Uninitialized);
    std::memcpy(value.data(), scheme.data(), std::size_t(scheme.size()));
    const char *end = utf8.appendToBuffer(value.data() + scheme.size(), accessToken);
    value.truncate(end - value.constData());
    return {QByteArrayLiteral("Authorization"), std::move(value)};
}

HttpRequest authorizedJson(QByteArray method, QStringView accessToken, QByteArray path,
                           const JsonObjectWriter &body) {
    return {std::move(method),
            std::move(path),
            {},
            {contentType(jsonBodyContentType), bearer(accessToken)},
            body.bytes()};
}

} // namespace

HttpRequest authorizedGet(QStringView accessToken, QByteArray path, QByteArray query) {
    return {"GET", std::move(path), std::move(query), {bearer(accessToken)}, std::nullopt};
}

HttpRequest postJson(QByteArray path, const JsonObjectWriter &body) {
    return {"POST", std::move(path), {}, {contentType(jsonBodyContentType)}, body.bytes()};
}

HttpRequest authorizedPostJson(QStringView accessToken, QByteArray path, const JsonObjectWriter &body) {
    return authorizedJson("POST", accessToken, std::move(path), body);
}

HttpRequest authorizedPatchJson(QStringView accessToken, QByteArray path, const JsonObjectWriter &body) {
    return authorizedJson("PATCH", accessToken, std::move(path), body);
}

HttpRequest authorizedPost(QStringView accessToken, QByteArray path) {
    return {"POST", std::move(path), {}, {contentType(jsonContentType), bearer(accessToken)}, QByteArray()};
}
