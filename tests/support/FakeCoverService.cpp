/*
 * Listens on the local address, reads the head of a request, logs it and answers from tables that
 * the test fills in. OnConnection hooks up each socket, OnReadable gathers bytes until the head is
 * complete and takes the target apart, and ResponseFor picks a scripted search answer or a served
 * file. The answer goes out at once or after its delay, and the connection is then closed. Start
 * has to succeed before any address is asked for, as the port is part of it. The helpers at the
 * top build pictures padded to an exact byte count.
 */
#include "tests/support/FakeCoverService.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamWriter>

namespace testsupport {

namespace {

constexpr const char* kServicePath = "/onca/xml3";

QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// The CRC-32 that PNG readers check at the end of a chunk, worked out bit by bit. The inner mask
// is all ones when the lowest bit is set and zero otherwise, so the polynomial is applied without
// a branch.
quint32 Crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// PNG stores its lengths and checksums with the highest byte first: 300 becomes 00 00 01 2C.
QByteArray BigEndian32(quint32 v)
{
    QByteArray out(4, '\0');
    out[0] = char((v >> 24) & 0xFF);
    out[1] = char((v >> 16) & 0xFF);
    out[2] = char((v >> 8) & 0xFF);
    out[3] = char(v & 0xFF);
    return out;
}

// Kept to 8 by 8 pixels of one colour so that the encoded picture is small and leaves room for
// padding up to the size asked for.
QByteArray SmallPicture(const char* format, int quality)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// JPEG: comment segments (FF FE, length, text) right after the start marker.
QByteArray PadJpeg(const QByteArray& base, int bytes)
{
    // A segment takes at least 4 bytes, two for the marker and two for the length, so a gap of 1
    // to 3 bytes cannot be filled; a negative gap means that the picture is already too large.
    int pad = bytes - int(base.size());
    if (pad != 0 && pad < 4)
        return {};
    QByteArray segments;
    while (pad > 0) {
        // The length field counts itself but not the marker, so one segment spans at most 65535 +
        // 2 bytes. With 65539 to fill, a full segment would leave 2; taking 4 off gives 65533 and
        // then 6.
        int chunk = std::min(pad, 65535 + 2);
        if (pad - chunk != 0 && pad - chunk < 4)
            chunk -= 4; // leave room for a last segment of its own
        const int length = chunk - 2;
        segments += char(0xFF);
        segments += char(0xFE);
        segments += char((length >> 8) & 0xFF);
        segments += char(length & 0xFF);
        segments += QByteArray(length - 2, 'x');
        pad -= chunk;
    }
    // The first two bytes are the start marker, which has to stay in front of the segments.
    return base.left(2) + segments + base.mid(2);
}

// PNG: one tEXt chunk before IEND (chunk overhead 12 bytes).
QByteArray PadPng(const QByteArray& base, int bytes)
{
    const int pad = bytes - int(base.size());
    if (pad == 0)
        return base;
    // The least a chunk can take: 12 bytes of overhead and 8 for "Comment" with its zero byte. A
    // gap of 20 therefore gives an empty text.
    if (pad < 20)
        return {};
    const QByteArray data = "Comment" + QByteArray(1, '\0') + QByteArray(pad - 12 - 8, 'x');
    const QByteArray typeAndData = "tEXt" + data;
    // The checksum covers the type and the data but not the length in front of them.
    const QByteArray chunk = BigEndian32(quint32(data.size())) + typeAndData + BigEndian32(Crc32(typeAndData));
    // IEND carries no data, so it is exactly the last 12 bytes: length, type and checksum.
    const int iend = int(base.size()) - 12;
    return base.left(iend) + chunk + base.mid(iend);
}

} // namespace

// The first match wins when a key is repeated.
QString FakeCoverService::Request::value(const QString& key) const
{
    for (const auto& item : query) {
        if (item.first == key)
            return item.second;
    }
    return {};
}

QList<QString> FakeCoverService::Request::keys() const
{
    QList<QString> out;
    for (const auto& item : query)
        out.append(item.first);
    return out;
}

FakeCoverService::FakeCoverService() : m_server(std::make_unique<QTcpServer>())
{
    m_default.body = ErrorXml();
}

FakeCoverService::~FakeCoverService()
{
    // The sockets go with the server; they must not call back into a
    // half-destroyed service.
    for (QTcpSocket* socket : m_server->findChildren<QTcpSocket*>())
        socket->disconnect(this);
    m_server->disconnect(this);
    m_server->close();
    m_server.reset();
}

bool FakeCoverService::Start()
{
    // Port 0 lets the system choose a free port, so several services can run side by side.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        return false;
    // With this object as context, the handlers run on its thread and the destructor can cut them
    // off by disconnecting it.
    connect(m_server.get(), &QTcpServer::newConnection, this, [this] { OnConnection(); });
    return true;
}

quint16 FakeCoverService::Port() const { return m_server->serverPort(); }

QString FakeCoverService::BaseAddress() const
{
    return Url(QString::fromLatin1(kServicePath)) + QLatin1Char('?');
}

QString FakeCoverService::Url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path);
}

// The separator keeps the parts apart: without it, "ab" with "c" and "a" with "bc" would share one
// key.
QString FakeCoverService::Key(const QString& artist, const QString& keywords, int page)
{
    return artist + QChar(0x1F) + keywords + QChar(0x1F) + QString::number(page);
}

void FakeCoverService::SetAnswer(const QString& artist, const QString& keywords, const QByteArray& xml, int page)
{
    Response r;
    r.body = xml;
    SetAnswers(artist, keywords, {r}, page);
}

void FakeCoverService::SetAnswers(const QString& artist, const QString& keywords, const QList<Response>& responses,
                                  int page)
{
    const QString key = Key(artist, keywords, page);
    m_answers[key] = responses;
    // Scripting a search again starts its turns from the first response.
    m_answerTurn[key] = 0;
}

void FakeCoverService::SetDefaultAnswer(const Response& response) { m_default = response; }

QString FakeCoverService::AddFile(const QString& path, const Response& response)
{
    m_files[path] = response;
    return Url(path);
}

QString FakeCoverService::AddPicture(const QString& path, int bytes, const char* format, int delayMs)
{
    Response r;
    r.body = PictureOfSize(bytes, format);
    r.contentType = QByteArray(format) == "PNG" ? "image/png" : "image/jpeg";
    r.delayMs = delayMs;
    return AddFile(path, r);
}

QString FakeCoverService::AddHtmlPage(const QString& path, int bytes, int status)
{
    QByteArray page = "<!DOCTYPE html><html><head><title>Error</title></head><body><p>Not available.</p>";
    const QByteArray tail = "</body></html>";
    // The sizes are turned into int so that the difference can go below zero and be caught by max.
    // The fixed parts take 81 and 14 bytes: for 1000 bytes, 905 spaces go in. Below 95 nothing is
    // added.
    page += QByteArray(std::max(0, bytes - int(page.size()) - int(tail.size())), ' ');
    page += tail;
    Response r;
    r.status = status;
    r.contentType = "text/html";
    r.body = page;
    return AddFile(path, r);
}

QList<FakeCoverService::Request> FakeCoverService::Searches() const
{
    QList<Request> out;
    for (const Request& r : m_requests) {
        if (r.path == QLatin1String(kServicePath))
            out.append(r);
    }
    return out;
}

QByteArray FakeCoverService::ProductsXml(const QList<Product>& products, int totalPages)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("ProductInfo"));
    w.writeTextElement(QStringLiteral("TotalResults"), QString::number(products.size()));
    w.writeTextElement(QStringLiteral("TotalPages"), QString::number(totalPages));
    for (const Product& p : products) {
        w.writeStartElement(QStringLiteral("Details"));
        w.writeTextElement(QStringLiteral("ProductName"), p.name);
        w.writeTextElement(QStringLiteral("ImageUrlSmall"), p.small);
        w.writeTextElement(QStringLiteral("ImageUrlMedium"), p.medium);
        w.writeTextElement(QStringLiteral("ImageUrlLarge"), p.large);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

QByteArray FakeCoverService::ErrorXml()
{
    return "<?xml version=\"1.0\"?><ProductInfo><ErrorMsg>There are no exact matches for the search."
           "</ErrorMsg></ProductInfo>";
}

QByteArray FakeCoverService::PictureOfSize(int bytes, const char* format)
{
    const bool png = QByteArray(format) == "PNG";
    // Tries lower qualities when the encoded picture is too large, or so close to the size that
    // the padding does not fit the gap. The size is compared at the end, so a picture that misses
    // it is not returned.
    for (int quality = 50; quality >= 5; quality -= 5) {
        const QByteArray base = SmallPicture(png ? "PNG" : "JPG", quality);
        const QByteArray padded = png ? PadPng(base, bytes) : PadJpeg(base, bytes);
        if (padded.size() == bytes)
            return padded;
    }
    return {};
}

void FakeCoverService::OnConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The entry goes together with the socket, since its key is the bare pointer and a
            // later socket could be given the same address.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeCoverService::OnReadable(QTcpSocket* socket)
{
    // The head may arrive in several pieces, so the bytes are kept per socket until the blank line
    // that ends it.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int end = int(buffer.indexOf("\r\n\r\n"));
    if (end < 0)
        return;
    const QByteArray head = buffer.left(end);
    buffer.remove(0, end + 4);

    const QList<QByteArray> parts = head.left(head.indexOf("\r\n")).split(' ');
    Request request;
    // value() gives an empty target for a malformed request line instead of failing on the index.
    request.target = parts.value(1);
    const int q = int(request.target.indexOf('?'));
    request.path = QString::fromLatin1(q < 0 ? request.target : request.target.left(q));
    request.rawQuery = q < 0 ? QByteArray() : request.target.mid(q + 1);
    if (!request.rawQuery.isEmpty()) {
        for (const QByteArray& pair : request.rawQuery.split('&')) {
            const int eq = int(pair.indexOf('='));
            const QByteArray k = eq < 0 ? pair : pair.left(eq);
            const QByteArray v = eq < 0 ? QByteArray() : pair.mid(eq + 1);
            // Decoded after splitting, so an encoded "&" or "=" stays inside its value. "page=1&x"
            // gives page with "1" and x with an empty value. A "+" stays a plus sign.
            request.query.append({QUrl::fromPercentEncoding(k), QUrl::fromPercentEncoding(v)});
        }
    }
    // Logged before the answer is chosen, so delayed and dropped requests are counted too.
    m_requests.append(request);

    const Response response = ResponseFor(request);
    // The client may hang up during a delay and the socket be deleted, so the answer checks that
    // it still exists. The response is captured by value, which lets a test change its script
    // meanwhile.
    QPointer<QTcpSocket> target(socket);
    auto answer = [target, response] {
        if (!target)
            return;
        if (response.hangUp) {
            target->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + ReasonPhrase(response.status) +
                         "\r\nContent-Type: " + response.contentType +
                         "\r\nContent-Length: " + QByteArray::number(response.body.size()) +
                         "\r\nConnection: close\r\n\r\n" + response.body;
        target->write(out);
        // Closes once the written bytes have gone out, whereas abort above discards the connection
        // at once.
        target->disconnectFromHost();
    };
    if (response.delayMs > 0)
        QTimer::singleShot(response.delayMs, socket, answer);
    else
        answer();
}

FakeCoverService::Response FakeCoverService::ResponseFor(const Request& request)
{
    if (request.path != QLatin1String(kServicePath)) {
        const auto it = m_files.constFind(request.path);
        if (it != m_files.constEnd())
            return *it;
        Response missing;
        missing.status = 404;
        missing.contentType = "text/html";
        missing.body = "<html><body>Not Found</body></html>";
        return missing;
    }
    // A request without a page gives 0, which does not match answers scripted for the default page
    // 1.
    const QString key = Key(request.value(QStringLiteral("ArtistSearch")), request.value(QStringLiteral("keywords")),
                            request.value(QStringLiteral("page")).toInt());
    const auto it = m_answers.find(key);
    if (it == m_answers.end() || it->isEmpty())
        return m_default;
    int& turn = m_answerTurn[key];
    // The turn keeps counting while the index stops at the last response: two responses are given
    // out as 0, 1, 1 and so on.
    const Response r = it->at(std::min(turn, int(it->size()) - 1));
    ++turn;
    return r;
}

} // namespace testsupport
