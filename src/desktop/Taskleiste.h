#pragma once

#include "views/Seiten.h"
#include "TrayPopupMenu.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <optional>

class SeitenWechsel;
class QWidget;

// The program's icon in the notification area and its menu. The program runs all day
// beside the telephone system; closing the window puts it here instead of ending it.
// Where the desktop has no notification area the window is minimised to the taskbar
// instead, so that there is always a way back to it.
class Taskleiste : public QObject
{
    Q_OBJECT

public:
    static const QString Klein;      // "SMALL"
    static const QString KleinAlarm; // "SMALL-ALARM"

    Taskleiste(QWidget& fenster, HauptSeiten& seiten, SeitenWechsel& seitenWechsel, QObject* parent = nullptr);

    // Whether the desktop shows a notification area right now; asked anew each time,
    // because a panel can come and go while the program runs.
    bool Verfuegbar() const { return verfuegbar_(); }
    // Replaces the question for a desktop with or without a notification area.
    void VerfuegbarkeitPruefen(std::function<bool()> verfuegbar);

    // Puts the window out of sight: into the tray, or minimised without one.
    void Verbergen();
    // The window at start, also at one that stopped early at its port: shown, or (ICON)
    // in the tray or minimised without one.
    void StartAnzeigen(bool ikonisiert);

    const QString& IconName() const { return iconName_; }
    void IconSetzen(const QString& name);

    QSystemTrayIcon& TaskleistenIcon() { return icon_; }
    TrayPopupMenu& Menue() { return menue_; }

public slots:
    // A click on the icon, also a second start of the program asking for the window.
    void TaskleistenIconClick();
    // A diagnostic report while the window is away: the icon turns red until the window
    // is shown again.
    void Alarm();

signals:
    // "Kurzwahlen" was chosen: the speed-dial page is shown, the list may need reading.
    void kurzwahlenGewaehlt();
    // "Info" was chosen: the page is shown and its animation should play.
    void infoGewaehlt();
    // "Schließen" was chosen: the program ends without sending anything.
    void schliessenGewaehlt();
    // A click on the icon (or "Konfiguration", "Wecker") has brought the window to the
    // front.
    void hervorgeholt();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Aktiviert(QSystemTrayIcon::ActivationReason grund);
    void SeiteZeigen(Hauptseite seite, std::optional<Parametrierseite> unterseite = std::nullopt);
    void MenueVerbinden();

    QWidget& fenster_;
    HauptSeiten& seiten_;
    SeitenWechsel& seitenWechsel_;
    std::function<bool()> verfuegbar_;
    TrayPopupMenu menue_;
    QSystemTrayIcon icon_;
    QString iconName_;
};
