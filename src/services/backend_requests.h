#pragma once

#include "services/http_message.h"

class JsonObjectWriter;

// The requests of the backend's calls, one builder per kind of call. Paths and
// queries come already encoded (services/url_encoding.h). Where both headers go,
// "Content-Type" comes before "Authorization".

// GET with "Authorization" only.
HttpRequest authorizedGet(QStringView accessToken, QByteArray path, QByteArray query = {});

// POST of a JSON body with "Content-Type" only (sign-in).
HttpRequest postJson(QByteArray path, const JsonObjectWriter &body);

// POST or PATCH of a JSON body with "Content-Type" and "Authorization".
HttpRequest authorizedPostJson(QStringView accessToken, QByteArray path, const JsonObjectWriter &body);
HttpRequest authorizedPatchJson(QStringView accessToken, QByteArray path, const JsonObjectWriter &body);

// POST without a body, yet with the JSON "Content-Type" and "Authorization" (sign-out).
HttpRequest authorizedPost(QStringView accessToken, QByteArray path);
