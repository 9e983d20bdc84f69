#pragma once

#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// Waits (from inside the modal loop that is about to start) for an active modal
// window of type W, hands it to answer, and waits for it to go. A window still
// modal after timeoutMs is closed, so that a test fails instead of hanging.
template <typename W>
void answerModal(std::function<void(W*)> answer, bool* answered, int timeoutMs = 10000)
{
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    // Once answered, the timer may outlive the test that set it, and so reads
    // nothing of the test's any more: only the window it answered.
    auto* answeredWindow = new QPointer<W>;
    auto* done = new bool(false);
    clock->start();
    auto finish = [timer, clock, answeredWindow, done] {
        timer->stop();
        timer->deleteLater();
        delete clock;
        delete answeredWindow;
        delete done;
    };
    QObject::connect(timer, &QTimer::timeout, [=] {
        if (*done) {
            if (!*answeredWindow || !(*answeredWindow)->isVisible())
                finish();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        auto* wanted = qobject_cast<W*>(modal);
        if (wanted && wanted->isVisible() && wanted->isActiveWindow()) {
            *done = true;
            *answered = true;
            *answeredWindow = wanted;
            answer(wanted);
        } else if (clock->hasExpired(timeoutMs)) {
            finish();
            if (modal)
                modal->close();
        }
    });
    timer->start(10);
}
