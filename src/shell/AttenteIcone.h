#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

// Waits, from the event loop, for the notification area to place an icon just added: a notice
// drawn beside the icon points where the icon stands when the notice is shown. The action runs
// once the probe says the icon is placed, or after a bounded number of steps all the same, so
// that a notice is never lost to a slow tray.
class AttenteIcone : public QObject {
    Q_OBJECT
public:
    static constexpr int kPasMs = 50;
    static constexpr int kPasMax = 40;  // two seconds of steps

    explicit AttenteIcone(std::function<bool()> placee, QObject* parent = nullptr);

    // Runs the action at once when the icon is placed, else from a later step; an action still
    // waiting is replaced.
    void executer(std::function<void()> action);
    bool enAttente() const { return static_cast<bool>(action_); }

private:
    void pas();

    std::function<bool()> placee_;
    std::function<void()> action_;
    QTimer minuterie_;
    int pasFaits_ = 0;
};
