/*
 * Names an error by its dynamic type: the casts run in order and the first that fits decides, so
 * failureOf() can store the class as plain text beside the error's message.
 */
#include "support/error_class.h"

QString errorClassName(const Error &error) {
    if (dynamic_cast<const ServiceError *>(&error))
        return QStringLiteral("ServiceError");
    if (dynamic_cast<const TransportError *>(&error))
        return QStringLiteral("TransportError");
    if (dynamic_cast<const JsonDecodeError *>(&error))
        return QStringLiteral("JsonDecodeError");
    if (dynamic_cast<const JsonTypeError *>(&error))
        return QStringLiteral("JsonTypeError");
    if (dynamic_cast<const ConfigurationError *>(&error))
        return QStringLiteral("ConfigurationError");
    if (dynamic_cast<const RequestError *>(&error))
        return QStringLiteral("RequestError");
    if (dynamic_cast<const StorageError *>(&error))
        return QStringLiteral("StorageError");
    // A class that none of the casts above matches is reported under the base name.
    return QStringLiteral("Error");
}
