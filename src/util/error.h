#pragma once

#include <QCoreApplication>
#include <QString>

#include "util/excerpt.h"

#include <exception>

// Every failure the program reports is one of these. A screen catches `Error`
// where the user started the operation and shows `text()` to the user.
class Error : public std::exception {
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const { return m_message; }
    virtual QString text() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The backend refused or answered badly; shown as "Exception: " + message.
class ServiceError : public Error {
public:
    // Whether the backend refused the session itself. Decided once, where its answer
    // is read (backend_responses.h), from the status and the backend's own reason:
    // never from the text, which may quote a record's data or wrap another failure.
    enum class Session { Kept, Refused };

    explicit ServiceError(QString message, Session session = Session::Kept)
        : Error(std::move(message)), m_session(session) {}
    // `cause` told in other words, after `context`; a session it refused stays refused.
    ServiceError(const QString &context, const Error &cause)
        : Error(context + cause.text()), m_session(sessionOf(cause)) {}

    QString text() const override { return QStringLiteral("Exception: ") + message(); }
    bool refusesSession() const { return m_session == Session::Refused; }

private:
    static Session sessionOf(const Error &error) {
        const auto *refusal = dynamic_cast<const ServiceError *>(&error);
        return refusal ? refusal->m_session : Session::Kept;
    }

    Session m_session;
};

// The backend refused the session and the program has ended it. The window
// announces this once, whichever screen's call met the refusal, so screens do
// not report it themselves.
class SessionExpiredError : public ServiceError {
public:
    SessionExpiredError()
        : ServiceError(
              QCoreApplication::translate("SessionExpiredError", "Session expired. Please login again.")) {}
};

// The backend could not be reached, the TLS handshake failed, or it fell silent.
class TransportError : public Error {
public:
    // Whether the backend may hold the request. `NotSent` only where the transport
    // knows that no whole request left (no connection, a refused certificate, a
    // configuration that stopped it, a failure before the last byte was written);
    // an answer lost after that leaves the outcome unknown.
    enum class Delivery { NotSent, MaybeReceived };

    explicit TransportError(QString message, Delivery delivery = Delivery::MaybeReceived)
        : Error(std::move(message)), m_delivery(delivery) {}

    Delivery delivery() const { return m_delivery; }

private:
    Delivery m_delivery;
};

// Response bytes that are not valid in their charset, or not JSON at all.
class JsonDecodeError : public Error {
public:
    using Error::Error;
};

// JSON that parsed but has the wrong shape: a missing key, null, or the wrong type.
class JsonTypeError : public Error {
public:
    using Error::Error;
};

// The program's own configuration is unusable (for example a base URL that is not https).
class ConfigurationError : public Error {
public:
    using Error::Error;
};

// A request that cannot go out as asked, such as a path segment of "..".
class RequestError : public Error {
public:
    using Error::Error;
};

// The protected credential store or the settings store could not be used.
class StorageError : public Error {
public:
    using Error::Error;
};

// The text a screen shows for a failure: its text form with every "Exception: "
// removed, cut short where a backend sent more than a message can show.
inline QString userFacingText(const Error &error) {
    return excerpt(error.text().remove(QStringLiteral("Exception: ")));
}

// Whether nothing of a failed call can have reached the backend: the program
// stopped it before it left, or the transport knows that the whole request did not.
inline bool wasNotSent(const Error &error) {
    if (const auto *transport = dynamic_cast<const TransportError *>(&error))
        return transport->delivery() == TransportError::Delivery::NotSent;
    return dynamic_cast<const ConfigurationError *>(&error) || dynamic_cast<const RequestError *>(&error);
}

// Whether the request went out whole but its answer was lost on the way back (a
// reset, a close, a time-out), so that the backend may have acted on it.
inline bool answerWasLost(const Error &error) {
    const auto *transport = dynamic_cast<const TransportError *>(&error);
    return transport && transport->delivery() == TransportError::Delivery::MaybeReceived;
}
