#pragma once

#include "services/backend_settings.h"

#include <QProcess>
#include <QTest>

// A TestHttpsServer in a process of its own: the test executable itself, started
// again with TOLVANE_SERVE_HTTPS set (see TOLVANE_TEST_MAIN_SERVING_HTTPS). For
// tests that look through their own memory, where the server's copies of what
// the client sent would be found too, or that leave their process too little
// memory to serve big answers.
//
// Every request is answered with status 200: a path "/bytes/N" with a body of N
// blanks, any other with "{}".
class HttpsServerProcess {
public:
    HttpsServerProcess();
    ~HttpsServerProcess();
    HttpsServerProcess(const HttpsServerProcess &) = delete;
    HttpsServerProcess &operator=(const HttpsServerProcess &) = delete;

    BackendSettings backendSettings() const;

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// The server's side: serves until the process is killed (or its parent dies).
int serveHttpsForParentProcess();

// main() for a test that uses HttpsServerProcess: serves when started so, else
// runs the test object as QTEST_GUILESS_MAIN does.
#define TOLVANE_TEST_MAIN_SERVING_HTTPS(TestObject)                                                          \
    int main(int argc, char *argv[]) {                                                                       \
        QCoreApplication app(argc, argv);                                                                    \
        if (qEnvironmentVariableIsSet("TOLVANE_SERVE_HTTPS"))                                                \
            return serveHttpsForParentProcess();                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        TestObject test;                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
