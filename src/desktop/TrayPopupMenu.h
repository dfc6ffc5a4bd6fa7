#pragma once

#include <QMenu>

class QAction;

// The menu of the tray icon. Each item only reports that it was chosen; what it shows is
// decided by whoever listens.
class TrayPopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TrayPopupMenu(QWidget* parent = nullptr);

signals:
    void popupItemKonfigurationClick();
    void popupItemZuordnungClick();
    void popupItemBerechtigungenClick();
    void popupItemAnklopfenClick();
    void popupItemGebuehrenClick();
    void popupItemGebuehrenAufteilung();
    void popupItemKurzwahlenClick();
    void popupItemVerbindungenClick();
    void popupItemDiagnoseModusClick();
    void popupItemMSNParametrierungClick();
    void popupItemAnschlussParametrierungClick();
    void popupItemZeitsteuerungClick();
    void popupItemWeckerClick();
    void popupItemProgrammParameterClick();
    void popupItemInfoClick();
    void popupItemSchliessenClick();

private:
    QAction* Eintrag(QMenu& menue, const QString& text, const QString& name, void (TrayPopupMenu::*signal)());
};
