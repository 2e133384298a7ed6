#pragma once

#include <QHttpServerResponder>
#include <QString>

#include <exception>

// A refusal a handler raises part-way through its steps; the route wrapper turns it into
// {"error": message} with the status, so handlers read as their steps with no early returns.
class ApiError : public std::exception {
public:
    ApiError(QHttpServerResponder::StatusCode status, QString message)
        : m_status(status), m_message(std::move(message)) {}

    QHttpServerResponder::StatusCode status() const { return m_status; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "ApiError"; }

private:
    QHttpServerResponder::StatusCode m_status;
    QString m_message;
};

// A failed statement or transaction: a fault of the store, never of the request. Its text goes to
// the server log only; the client gets a plain 500.
class StorageFailure : public std::exception {
public:
    explicit StorageFailure(QString detail) : m_detail(std::move(detail)) {}

    const QString &detail() const { return m_detail; }
    const char *what() const noexcept override { return "StorageFailure"; }

private:
    QString m_detail;
};
