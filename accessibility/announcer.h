#pragma once

#include <QObject>
#include <QString>

class QAccessibleInterface;
class QWidget;

namespace mordwick {

// Says a short message to assistive tools without moving the focus and without anything to see:
// an object of their notification role that shows itself with each message, which Orca speaks as
// "notification" and the message. Qt 6.4 has no announcement of its own, and its name and
// description changes reach Orca without the new text.
// A message is told after the rest of the news of the change that made it, and for a window that
// is not active, after the news of its activation: Orca drops a notification that comes before a
// change of focus or selection while its queue is long, and cuts one off with the focus's speech.
// A message not yet told gives way to a newer one.
class Announcer : public QObject {
    Q_OBJECT

public:
    explicit Announcer(QWidget& window);

    void announce(const QString& message);
    QString message() const { return message_; }
    QWidget& window() const { return window_; }

signals:
    void announced(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void tellWhenActive();

private:
    void tellLater();

    QWidget& window_;
    QString message_;
    QString waiting_;
};

// The interface of an Announcer; of a window, Qt's own with the window's Announcer among its
// children; null for any other object.
QAccessibleInterface* announcerInterface(QObject* object);

}
