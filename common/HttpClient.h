#pragma once
// A blocking HTTP GET for the library build and the cover finder: the request runs in a local
// event loop, so the window keeps painting and its Cancel button can be
// clicked while the answer comes in. Every request has a total timeout and
// a size cap, and only http/https addresses are fetched (redirects included).
#include "common/OpenWebPage.h"
#include <QByteArray>
#include <QEventLoop>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;

struct HttpOptions {
    int timeoutMs = 15000;                   // whole request, redirects included
    qint64 maxBytes = 4 * 1024 * 1024;       // a bigger answer is refused
    std::function<bool()> cancelled;         // polled while the request runs
    QEventLoop::ProcessEventsFlags loopFlags = QEventLoop::AllEvents;
};

struct HttpResult {
    enum class Outcome {
        Ok,         // a 2xx answer within the cap
        HttpError,  // the server answered with a status outside 2xx
        Failed,     // no answer (refused, reset, name not found, TLS, ...)
        TimedOut,
        TooLarge,
        Refused,    // not an http/https address
        Cancelled,
    };
    Outcome outcome = Outcome::Failed;
    int status = 0;         // HTTP status when one came back
    QByteArray body;        // only for Ok
    QString error;          // short description for anything but Ok

    bool Ok() const { return outcome == Outcome::Ok; }
};


class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpResult Get(const QUrl& url, const HttpOptions& options) const;

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

// Waits `ms` in a local event loop (painting and clicks go on); returns
// false at once when `cancelled` answers true.
bool PauseWithEvents(int ms, const std::function<bool()>& cancelled,
                     QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
