#pragma once

#include <QObject>

class QTabWidget;

// Tells the page changes the user makes on a page control from those the program makes
// itself: only the user's raise the signals, "wechselt" with the page being left before
// "gewechselt" with the new one.
class SeitenWechsel : public QObject
{
    Q_OBJECT

public:
    explicit SeitenWechsel(QTabWidget& seiten, QObject* parent = nullptr);

    // Changes the page on the user's behalf (the tray menu): the signals follow as if the
    // user had clicked the tab.
    void Zeigen(int neueSeite);

signals:
    void wechselt(int alteSeite);
    void gewechselt(int neueSeite);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Geaendert(int neueSeite);

    QTabWidget& seiten_;
    int aktuelleSeite_;
    // Set while an input event of the page control is being handled.
    bool benutzerEingabe_ = false;
};
