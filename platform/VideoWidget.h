#pragma once
// Paints the current picture of a video object, stretched to the widget.
// Several widgets may show the same object.
#include <QPointer>
#include <QWidget>

class clsMusic;

class VideoWidget : public QWidget {
    Q_OBJECT
public:
    explicit VideoWidget(const clsMusic* source = nullptr, QWidget* parent = nullptr);

    void setSource(const clsMusic* source);
    const clsMusic* source() const { return m_source; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<const clsMusic> m_source;
    QMetaObject::Connection m_connection;
};
