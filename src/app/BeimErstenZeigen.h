#pragma once

#include <functional>

class QWidget;

// Runs `aktion` once, when `widget` is first shown (with its page or its window); for
// pictures that cost memory all the time but are seen on few runs.
void BeimErstenZeigen(QWidget& widget, std::function<void()> aktion);
