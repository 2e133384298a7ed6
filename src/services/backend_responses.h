#pragma once

#include "services/http_message.h"
#include "util/error.h"
#include "util/json_reader.h"

#include <QJsonObject>
#include <QJsonValue>

// Reading the backend's answers. Status 200 is the only success; a refusal
// carries its reason under "error" in a JSON object. Every failure met here
// carries the answer's status (Error::httpStatus).

// For the calls that give 401 a meaning of its own: ServiceError "UNAUTHORIZED",
// whatever the body says, which refuses the session.
void throwIfUnauthorized(const HttpResponse &response);

// What a refusal in the backend's own words says of the session: refused when they
// name a refused token ("UNAUTHORIZED", "Invalid token" or "Token expired", in this
// case). Only a refusal's words count: data in a 200 answer never ends a session.
ServiceError::Session sessionNamedBy(const QString &backendWords);

// Any status but 200: throwServiceError.
void throwUnlessOk(const HttpResponse &response, const QString &fallbackMessage);

// ServiceError with the body's "error" value (refusing the session as
// sessionNamedBy says), or the fallback message when that is missing or null. A body that is not JSON throws
// JsonDecodeError, and JSON that is not an object JsonTypeError, instead.
[[noreturn]] void throwServiceError(const HttpResponse &response, const QString &fallbackMessage);

// The body as one JSON value of any kind; JsonDecodeError when it is not JSON.
QJsonValue jsonValueFrom(const HttpResponse &response);

// The body as a JSON object; JsonTypeError naming what was found instead.
QJsonObject jsonObjectFrom(const HttpResponse &response);

// The body as a JSON object whose keys are read as strictly as a record's;
// failures name the answer from the backend.
JsonRecordReader answerReader(const HttpResponse &response);
