/*
 * Builds the tray menu once, in its constructor, and turns each chosen item into a signal of this
 * class. The items are made in the order they appear, with three of them in a submenu and a
 * separator before the last. Nothing is decided here: a listener connects to the signals and never
 * needs to know the actions or where they sit in the menu.
 */
#include "TrayPopupMenu.h"

#include <QAction>

TrayPopupMenu::TrayPopupMenu(QWidget* parent) : QMenu(parent)
{
    // Object names are set on the menu and its items so that they can be found by name
    // independently of the visible text.
    setObjectName(QStringLiteral("TrayPopupMenu"));
    QAction* konfiguration = Eintrag(*this, QStringLiteral("Konfiguration"), QStringLiteral("PopupItemKonfiguration"),
                                     &TrayPopupMenu::popupItemKonfigurationClick);
    // The default item: what a click on the icon would show, marked in bold.
    QFont fett = konfiguration->font();
    fett.setBold(true);
    konfiguration->setFont(fett);
    // Has to name an action already in the menu, hence after Eintrag has added it.
    setDefaultAction(konfiguration);

    Eintrag(*this, QStringLiteral("Zuordnung"), QStringLiteral("PopupItemZuordnung"),
            &TrayPopupMenu::popupItemZuordnungClick);
    Eintrag(*this, QStringLiteral("Berechtigungen"), QStringLiteral("PopupItemBerechtigungen"),
            &TrayPopupMenu::popupItemBerechtigungenClick);
    Eintrag(*this, QStringLiteral("Anklopfen"), QStringLiteral("PopupItemAnklopfen"),
            &TrayPopupMenu::popupItemAnklopfenClick);
    Eintrag(*this, QStringLiteral("Gebühren"), QStringLiteral("PopupItemGebuehren"),
            &TrayPopupMenu::popupItemGebuehrenClick);
    Eintrag(*this, QStringLiteral("Gebührenaufteilung"), QStringLiteral("Gebhrenaufteilung1"),
            &TrayPopupMenu::popupItemGebuehrenAufteilung);
    Eintrag(*this, QStringLiteral("Kurzwahlen"), QStringLiteral("PopupItemKurzwahlen"),
            &TrayPopupMenu::popupItemKurzwahlenClick);
    Eintrag(*this, QStringLiteral("Verbindungen"), QStringLiteral("PopupItemVerbindungen"),
            &TrayPopupMenu::popupItemVerbindungenClick);
    Eintrag(*this, QStringLiteral("Diagnosemodus"), QStringLiteral("PopupItemDiagnoseModus"),
            &TrayPopupMenu::popupItemDiagnoseModusClick);

    // Owned by this menu through the parent, as addMenu does not take ownership.
    auto* parameter = new QMenu(QStringLiteral("Anlagen-Parameter"), this);
    parameter->setObjectName(QStringLiteral("PopupItemParametrierungMenue"));
    // The submenu and the action that opens it are two objects, so each gets a name of its own.
    parameter->menuAction()->setObjectName(QStringLiteral("PopupItemParametrierung"));
    addMenu(parameter);
    Eintrag(*parameter, QStringLiteral("MSN-Parametrierung"), QStringLiteral("PopupItemMSNParametrierung"),
            &TrayPopupMenu::popupItemMSNParametrierungClick);
    Eintrag(*parameter, QStringLiteral("Anschluß-Parametrierung"),
            QStringLiteral("PopupItemAnschlussParametrierung"),
            &TrayPopupMenu::popupItemAnschlussParametrierungClick);
    Eintrag(*parameter, QStringLiteral("Zeitsteuerung"), QStringLiteral("PopupItemZeitsteuerung"),
            &TrayPopupMenu::popupItemZeitsteuerungClick);

    Eintrag(*this, QStringLiteral("Wecker"), QStringLiteral("PopupItemWecker"), &TrayPopupMenu::popupItemWeckerClick);
    Eintrag(*this, QStringLiteral("Programm-Parameter"), QStringLiteral("ProgrammParameter"),
            &TrayPopupMenu::popupItemProgrammParameterClick);
    Eintrag(*this, QStringLiteral("Info"), QStringLiteral("PopupItemInfo"), &TrayPopupMenu::popupItemInfoClick);
    addSeparator()->setObjectName(QStringLiteral("N2"));
    Eintrag(*this, QStringLiteral("Schließen"), QStringLiteral("PopupItemSchliessen"),
            &TrayPopupMenu::popupItemSchliessenClick);
}

// Adds one item to menue, which may be the submenu, and returns it for further styling. The signal
// is still emitted by this object, so listeners treat submenu items like the others.
QAction* TrayPopupMenu::Eintrag(QMenu& menue, const QString& text, const QString& name,
                                void (TrayPopupMenu::*signal)())
{
    QAction* eintrag = menue.addAction(text);
    eintrag->setObjectName(name);
    // Signal connected straight to signal; the checked argument of triggered is dropped because
    // the target takes none.
    connect(eintrag, &QAction::triggered, this, signal);
    return eintrag;
}
