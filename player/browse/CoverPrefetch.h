#pragma once
// The cover browser's prefetch of the page after (or before) the one on
// show. Pictures are read and scaled on a worker thread and handed to the
// neighbour list on the window thread once all of the page are in, so an
// arrow press never waits for a disk read. A newer prefetch makes an older
// one's result void.
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <vector>

struct PrefetchCover {
    QString songFile;
    QString album;
};

class CoverPrefetch : public QObject {
    Q_OBJECT
public:
    explicit CoverPrefetch(QObject* parent = nullptr);
    ~CoverPrefetch() override;

    // Fills imglstNext (nextPage) or imglstPrev with these covers. Covers
    // already in the current list are copied from there, not read again.
    void Start(bool nextPage, const std::vector<PrefetchCover>& covers);
    // Voids every prefetch still running (its result is dropped).
    void Cancel();
    // Waits until the worker is idle and its result is handed over (tests
    // and the benchmark; the screens never wait).
    void WaitForIdle();
    bool Busy() const { return m_pending > 0; }

private:
    QThreadPool m_pool;
    quint64 m_generation = 0;
    int m_pending = 0;
};
