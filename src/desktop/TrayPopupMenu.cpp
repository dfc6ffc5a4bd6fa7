#include "TrayPopupMenu.h"

#include <QAction>

TrayPopupMenu::TrayPopupMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("TrayPopupMenu"));
    QAction* konfiguration = Eintrag(*this, QStringLiteral("Konfiguration"), QStringLiteral("PopupItemKonfiguration"),
                                     &TrayPopupMenu::PopupItemKonfigurationClick);
    // The default item: what a click on the icon would show, marked in bold.
    QFont fett = konfiguration->font();
    fett.setBold(true);
    konfiguration->setFont(fett);
    setDefaultAction(konfiguration);

    Eintrag(*this, QStringLiteral("Zuordnung"), QStringLiteral("PopupItemZuordnung"),
            &TrayPopupMenu::PopupItemZuordnungClick);
    Eintrag(*this, QStringLiteral("Berechtigungen"), QStringLiteral("PopupItemBerechtigungen"),
            &TrayPopupMenu::PopupItemBerechtigungenClick);
    Eintrag(*this, QStringLiteral("Anklopfen"), QStringLiteral("PopupItemAnklopfen"),
            &TrayPopupMenu::PopupItemAnklopfenClick);
    Eintrag(*this, QStringLiteral("Gebühren"), QStringLiteral("PopupItemGebuehren"),
            &TrayPopupMenu::PopupItemGebuehrenClick);
    Eintrag(*this, QStringLiteral("Gebührenaufteilung"), QStringLiteral("Gebhrenaufteilung1"),
            &TrayPopupMenu::PopupItemGebuehrenAufteilung);
    Eintrag(*this, QStringLiteral("Kurzwahlen"), QStringLiteral("PopupItemKurzwahlen"),
            &TrayPopupMenu::PopupItemKurzwahlenClick);
    Eintrag(*this, QStringLiteral("Verbindungen"), QStringLiteral("PopupItemVerbindungen"),
            &TrayPopupMenu::PopupItemVerbindungenClick);
    Eintrag(*this, QStringLiteral("Diagnosemodus"), QStringLiteral("PopupItemDiagnoseModus"),
            &TrayPopupMenu::PopupItemDiagnoseModusClick);

    auto* parameter = new QMenu(QStringLiteral("Anlagen-Parameter"), this);
    parameter->setObjectName(QStringLiteral("PopupItemParametrierungMenue"));
    parameter->menuAction()->setObjectName(QStringLiteral("PopupItemParametrierung"));
    addMenu(parameter);
    Eintrag(*parameter, QStringLiteral("MSN-Parametrierung"), QStringLiteral("PopupItemMSNParametrierung"),
            &TrayPopupMenu::PopupItemMSNParametrierungClick);
    Eintrag(*parameter, QStringLiteral("Anschluß-Parametrierung"),
            QStringLiteral("PopupItemAnschlussParametrierung"),
            &TrayPopupMenu::PopupItemAnschlussParametrierungClick);
    Eintrag(*parameter, QStringLiteral("Zeitsteuerung"), QStringLiteral("PopupItemZeitsteuerung"),
            &TrayPopupMenu::PopupItemZeitsteuerungClick);

    Eintrag(*this, QStringLiteral("Wecker"), QStringLiteral("PopupItemWecker"), &TrayPopupMenu::PopupItemWeckerClick);
    Eintrag(*this, QStringLiteral("Programm-Parameter"), QStringLiteral("ProgrammParameter"),
            &TrayPopupMenu::PopupItemProgrammParameterClick);
    Eintrag(*this, QStringLiteral("Info"), QStringLiteral("PopupItemInfo"), &TrayPopupMenu::PopupItemInfoClick);
    addSeparator()->setObjectName(QStringLiteral("N2"));
    Eintrag(*this, QStringLiteral("Schließen"), QStringLiteral("PopupItemSchliessen"),
            &TrayPopupMenu::PopupItemSchliessenClick);
}

QAction* TrayPopupMenu::Eintrag(QMenu& menue, const QString& text, const QString& name,
                                void (TrayPopupMenu::*signal)())
{
    QAction* eintrag = menue.addAction(text);
    eintrag->setObjectName(name);
    connect(eintrag, &QAction::triggered, this, signal);
    return eintrag;
}
