#pragma once
// A stand-in for the album-cover web service, for tests only: a small HTTP
// server on 127.0.0.1 that answers the product search with scripted XML
// (keyed by the request's artist, keywords and page), serves pictures of
// exact sizes and types and HTML error pages, can delay or drop answers,
// and logs every request so tests can check order and encoding.
//
// It runs on the test's thread: the client's local event loop drives it.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <memory>

class QTcpSocket;

namespace testsupport {

class FakeCoverService : public QObject {
public:
    struct Response {
        int status = 200;
        QByteArray contentType = "text/xml";
        QByteArray body;
        int delayMs = 0;       // wait before answering
        bool hangUp = false;   // close the connection without an answer
    };

    struct Request {
        QByteArray target;                          // path and query as sent
        QString path;
        QList<QPair<QString, QString>> query;       // decoded, in order
        QByteArray rawQuery;                        // as sent
        QString value(const QString& key) const;    // decoded; "" when absent
        QList<QString> keys() const;
    };

    struct Product {
        QString large, medium, small;
        QString name = QStringLiteral("Product");
    };

    FakeCoverService();
    ~FakeCoverService() override;

    bool Start();
    quint16 Port() const;
    // "http://127.0.0.1:<port>/onca/xml3?", the value of the address setting.
    QString BaseAddress() const;
    // "http://127.0.0.1:<port>" + path.
    QString Url(const QString& path) const;

    // The answer to searches for this artist and keywords (decoded, exact).
    // Several responses are given out in turn; the last one repeats.
    void SetAnswer(const QString& artist, const QString& keywords, const QByteArray& xml, int page = 1);
    void SetAnswers(const QString& artist, const QString& keywords, const QList<Response>& responses, int page = 1);
    // The answer to every other search (at first: an ErrorMsg answer).
    void SetDefaultAnswer(const Response& response);

    // Serves `path` (e.g. "/img/a.jpg") with the response; returns its URL.
    QString AddFile(const QString& path, const Response& response);
    // A picture of exactly `bytes` bytes ("JPG" or "PNG"); returns its URL.
    QString AddPicture(const QString& path, int bytes, const char* format = "JPG", int delayMs = 0);
    // An HTML page of exactly `bytes` bytes with the status; returns its URL.
    QString AddHtmlPage(const QString& path, int bytes, int status = 200);

    const QList<Request>& Requests() const { return m_requests; }
    // Only the searches (requests of the service path), in order.
    QList<Request> Searches() const;
    void ClearRequests() { m_requests.clear(); }

    // Answer documents.
    static QByteArray ProductsXml(const QList<Product>& products, int totalPages = 1);
    static QByteArray ErrorXml();
    // A decodable picture of exactly `bytes` bytes (padding in a comment
    // segment or text chunk); empty when the size is too small.
    static QByteArray PictureOfSize(int bytes, const char* format = "JPG");

private:
    void OnConnection();
    void OnReadable(QTcpSocket* socket);
    Response ResponseFor(const Request& request);
    static QString Key(const QString& artist, const QString& keywords, int page);

    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, QList<Response>> m_answers;
    QHash<QString, int> m_answerTurn;
    Response m_default;
    QHash<QString, Response> m_files;
    QList<Request> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace testsupport
