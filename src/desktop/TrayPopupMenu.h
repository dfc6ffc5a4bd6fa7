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
    void PopupItemKonfigurationClick();
    void PopupItemZuordnungClick();
    void PopupItemBerechtigungenClick();
    void PopupItemAnklopfenClick();
    void PopupItemGebuehrenClick();
    void PopupItemGebuehrenAufteilung();
    void PopupItemKurzwahlenClick();
    void PopupItemVerbindungenClick();
    void PopupItemDiagnoseModusClick();
    void PopupItemMSNParametrierungClick();
    void PopupItemAnschlussParametrierungClick();
    void PopupItemZeitsteuerungClick();
    void PopupItemWeckerClick();
    void PopupItemProgrammParameterClick();
    void PopupItemInfoClick();
    void PopupItemSchliessenClick();

private:
    QAction* Eintrag(QMenu& menue, const QString& text, const QString& name, void (TrayPopupMenu::*signal)());
};
