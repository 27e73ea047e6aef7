// Steps of a Qt run that wait for the screen: an action run from the
// event loop once a condition holds (a window has opened, a message box
// is shown), for tests that drive Kestrane's real widgets.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Runs `action` once, from the event loop, as soon as `ready` holds;
// polls every 5 ms meanwhile.
//   whenReady([] { return qtWidgetOf(itemPickerWindow) != nullptr; }, [] { ... });
inline void whenReady(std::function<bool()> ready, std::function<void()> action) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, ready, action] {
    if (!ready()) return;
    timer->stop();
    timer->deleteLater();
    action();
  });
  timer->start();
}
