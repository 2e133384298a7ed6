#pragma once

#include <QCoreApplication>
#include <QString>

#include "util/excerpt.h"

#include <exception>
#include <optional>

// What a failure is, whichever class carries it. Screens choose how to report it,
// and callers whether to retry or check, by this rather than by the class: an
// error wrapped in other words keeps the kind of the one it wraps.
enum class ErrorKind {
    Refused,        // the backend refused, or answered with its own error
    SessionRefused, // the backend refused the session itself
    Transport,      // no complete answer came back
    Reader,         // the answer's bytes or JSON are not of the form read
    Configuration,  // the program's own configuration is unusable
    Request,        // the request cannot go out as asked
    Storage,        // the credential store or the settings store failed
};

// Whether the backend may hold a request whose answer did not come back.
// `NotSent` only where the transport knows that no whole request left (no
// connection, a refused certificate, a configuration that stopped it, a failure
// before the last byte was written); an answer lost after that leaves the
// outcome unknown.
enum class RequestDelivery { NotSent, MaybeReceived };

// Every failure the program reports is one of these. A screen catches `Error`
// where the user started the operation and shows `text()` to the user.
class Error : public std::exception {
public:
    const QString &message() const { return m_message; }
    virtual QString text() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    ErrorKind kind() const { return m_kind; }
    // The status of the answer that failed, where there was one to read.
    std::optional<int> httpStatus() const { return m_httpStatus; }
    // How far the request got, for a failure of the transport only.
    std::optional<RequestDelivery> delivery() const { return m_delivery; }

protected:
    // The kind and status are decided once, where the failure is met, and copied
    // by whatever wraps it; nothing reads them back out of the text.
    Error(QString message, ErrorKind kind, std::optional<int> httpStatus = std::nullopt,
          std::optional<RequestDelivery> delivery = std::nullopt)
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()), m_kind(kind), m_httpStatus(httpStatus),
          m_delivery(delivery) {}
    // `cause`'s kind, status and delivery under a new message.
    Error(QString message, const Error &cause)
        : Error(std::move(message), cause.m_kind, cause.m_httpStatus, cause.m_delivery) {}

private:
    QString m_message;
    QByteArray m_utf8;
    ErrorKind m_kind;
    std::optional<int> m_httpStatus;
    std::optional<RequestDelivery> m_delivery;
};

// The backend refused or answered badly; shown as "Exception: " + message.
class ServiceError : public Error {
public:
    // Whether the backend refused the session itself. Decided once, where its answer
    // is read (backend_responses.h), from the status and the backend's own reason:
    // never from the text, which may quote a record's data or wrap another failure.
    enum class Session { Kept, Refused };

    explicit ServiceError(QString message, Session session = Session::Kept,
                          std::optional<int> httpStatus = std::nullopt)
        : Error(std::move(message),
                session == Session::Refused ? ErrorKind::SessionRefused : ErrorKind::Refused, httpStatus) {}
    // `cause` told in other words, after `context`; it stays what it was (a session
    // it refused stays refused, a transport failure one) with the same status.
    ServiceError(const QString &context, const Error &cause) : Error(context + cause.text(), cause) {}

    QString text() const override { return QStringLiteral("Exception: ") + message(); }
    bool refusesSession() const { return kind() == ErrorKind::SessionRefused; }
};

// The backend refused the session and the program has ended it. The window
// announces this once, whichever screen's call met the refusal, so screens do
// not report it themselves.
class SessionExpiredError : public ServiceError {
public:
    SessionExpiredError()
        : ServiceError(
              QCoreApplication::translate("SessionExpiredError", "Session expired. Please login again."),
              Session::Refused) {}
};

// The backend could not be reached, the TLS handshake failed, or it fell silent.
class TransportError : public Error {
public:
    using Delivery = RequestDelivery;

    explicit TransportError(QString message, Delivery delivery = Delivery::MaybeReceived)
        : Error(std::move(message), ErrorKind::Transport, std::nullopt, delivery) {}

    Delivery delivery() const { return *Error::delivery(); }
};

// Response bytes that are not valid in their charset, or not JSON at all.
class JsonDecodeError : public Error {
public:
    explicit JsonDecodeError(QString message, std::optional<int> httpStatus = std::nullopt)
        : Error(std::move(message), ErrorKind::Reader, httpStatus) {}
};

// JSON that parsed but has the wrong shape: a missing key, null, or the wrong type.
class JsonTypeError : public Error {
public:
    explicit JsonTypeError(QString message, std::optional<int> httpStatus = std::nullopt)
        : Error(std::move(message), ErrorKind::Reader, httpStatus) {}
};

// The program's own configuration is unusable (for example a base URL that is not https).
class ConfigurationError : public Error {
public:
    explicit ConfigurationError(QString message) : Error(std::move(message), ErrorKind::Configuration) {}
};

// A request that cannot go out as asked, such as a path segment of "..".
class RequestError : public Error {
public:
    explicit RequestError(QString message) : Error(std::move(message), ErrorKind::Request) {}
};

// The protected credential store or the settings store could not be used.
class StorageError : public Error {
public:
    explicit StorageError(QString message) : Error(std::move(message), ErrorKind::Storage) {}
};

// The text a screen shows for a failure: its text form with every "Exception: "
// removed, cut short where a backend sent more than a message can show.
inline QString userFacingText(const Error &error) {
    return excerpt(error.text().remove(QStringLiteral("Exception: ")));
}

// Whether nothing of a failed call can have reached the backend: the program
// stopped it before it left, or the transport knows that the whole request did not.
inline bool wasNotSent(const Error &error) {
    return error.kind() == ErrorKind::Configuration || error.kind() == ErrorKind::Request ||
           error.delivery() == RequestDelivery::NotSent;
}

// Whether the request went out whole but its answer was lost on the way back (a
// reset, a close, a time-out), so that the backend may have acted on it.
inline bool answerWasLost(const Error &error) {
    return error.kind() == ErrorKind::Transport && error.delivery() == RequestDelivery::MaybeReceived;
}
