/*
 * Runs a GET to its end inside a local event loop and turns whatever happened into one outcome.
 * Handlers gather the body and watch redirects, size, time and cancelling; the first to object
 * records its reason and aborts the reply, which ends the loop. Afterwards that reason is looked
 * at first, then size, status and final address, so a body is handed back only with a 2xx answer.
 * PauseWithEvents uses the same kind of loop and polling for a plain wait.
 */
#include "common/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

constexpr int kCancelPollMs = 50;
constexpr int kMaxRedirects = 5;

// In Get the reply is declared before the locals its handlers capture by reference, so it is
// destroyed after them. disconnect() must therefore come before abort(), which can emit signals
// into handlers whose locals are gone.
struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const
    {
        if (reply) {
            reply->disconnect();
            reply->abort();
            delete reply;
        }
    }
};

} // namespace

HttpClient::HttpClient() : m_manager(std::make_unique<QNetworkAccessManager>()) {}

HttpClient::~HttpClient() = default;

HttpResult HttpClient::Get(const QUrl& url, const HttpOptions& options) const
{
    HttpResult result;
    if (!IsWebAddress(url)) {
        result.outcome = HttpResult::Outcome::Refused;
        result.error = QStringLiteral("not an http or https address");
        return result;
    }
    if (options.cancelled && options.cancelled()) {
        result.outcome = HttpResult::Outcome::Cancelled;
        result.error = QStringLiteral("cancelled");
        return result;
    }

    QNetworkRequest request(url);
    // This policy follows a redirect from http to https but not from https back to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Velmora Configurator"));

    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(m_manager->get(request));
    QNetworkReply* r = reply.get();

    enum class Stop { None, TimedOut, TooLarge, Refused, Cancelled };
    Stop stop = Stop::None;
    QByteArray body;
    QEventLoop loop;

    // Keeps only the first reason. It is stored before abort(), because abort() emits finished at
    // once and may bring other handlers in again.
    auto halt = [&](Stop why) {
        if (stop == Stop::None) {
            stop = why;
            r->abort();
        }
    };

    QObject::connect(r, &QNetworkReply::redirected, r, [&](const QUrl& to) {
        if (!IsWebAddress(to))
            halt(Stop::Refused);
    });
    // A declared length stops a big answer before its body is read. The header can be missing, so
    // readyRead counts the real bytes too. With the default cap of 4194304 bytes, a body of
    // exactly that size passes and one byte more halts.
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [&] {
        const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > options.maxBytes)
            halt(Stop::TooLarge);
    });
    QObject::connect(r, &QNetworkReply::readyRead, r, [&] {
        body += r->readAll();
        if (body.size() > options.maxBytes)
            halt(Stop::TooLarge);
    });
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);

    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, r, [&] { halt(Stop::TimedOut); });
    timeout.start(options.timeoutMs);

    QTimer cancelPoll;
    if (options.cancelled) {
        QObject::connect(&cancelPoll, &QTimer::timeout, r, [&] {
            if (options.cancelled())
                halt(Stop::Cancelled);
        });
        cancelPoll.start(kCancelPollMs);
    }

    // A reply that has already finished does not emit finished again, so nothing would be left to
    // quit the loop.
    if (!r->isFinished())
        loop.exec(options.loopFlags);
    timeout.stop();
    cancelPoll.stop();

    // The recorded reason goes before the reply's own error, which after abort() would only say
    // that the operation was cancelled.
    switch (stop) {
    case Stop::TimedOut:
        result.outcome = HttpResult::Outcome::TimedOut;
        result.error = QStringLiteral("no complete answer within %1 ms").arg(options.timeoutMs);
        return result;
    case Stop::TooLarge:
        result.outcome = HttpResult::Outcome::TooLarge;
        result.error = QStringLiteral("answer larger than %1 bytes").arg(options.maxBytes);
        return result;
    case Stop::Refused:
        result.outcome = HttpResult::Outcome::Refused;
        result.error = QStringLiteral("redirected to an address that is not http or https");
        return result;
    case Stop::Cancelled:
        result.outcome = HttpResult::Outcome::Cancelled;
        result.error = QStringLiteral("cancelled");
        return result;
    case Stop::None:
        break;
    }

    // Takes bytes that readyRead has not handed over, so the cap is checked once more.
    body += r->readAll();
    if (body.size() > options.maxBytes) {
        result.outcome = HttpResult::Outcome::TooLarge;
        result.error = QStringLiteral("answer larger than %1 bytes").arg(options.maxBytes);
        return result;
    }
    // Without an HTTP answer the attribute is empty and toInt() gives 0, which marks a failure
    // below HTTP. A 404 passes here and becomes HttpError further down, with its status kept and
    // its body dropped.
    result.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (result.status == 0) {
        result.outcome = HttpResult::Outcome::Failed;
        result.error = r->errorString();
        return result;
    }
    if (!IsWebAddress(r->url())) {
        result.outcome = HttpResult::Outcome::Refused;
        result.error = QStringLiteral("answer came from an address that is not http or https");
        return result;
    }
    if (result.status < 200 || result.status > 299) {
        result.outcome = HttpResult::Outcome::HttpError;
        result.error = QStringLiteral("HTTP status %1").arg(result.status);
        return result;
    }
    result.outcome = HttpResult::Outcome::Ok;
    result.body = std::move(body);
    return result;
}

bool PauseWithEvents(int ms, const std::function<bool()>& cancelled, QEventLoop::ProcessEventsFlags flags)
{
    // Asked before ms is looked at, so even a zero or negative wait reports a cancel. With ms at
    // 120 it is asked again near 50 and 100.
    if (cancelled && cancelled())
        return false;
    if (ms <= 0)
        return true;
    QEventLoop loop;
    bool stopped = false;
    QTimer done;
    done.setSingleShot(true);
    QObject::connect(&done, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    if (cancelled) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (cancelled()) {
                stopped = true;
                loop.quit();
            }
        });
        poll.start(kCancelPollMs);
    }
    done.start(ms);
    loop.exec(flags);
    return !stopped;
}
