#pragma once

#include "views/FormularSpalten.h"

#include <QObject>

#include <array>

class KonfigurationsAbbild;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class MSNParametrierung;
}
class Uebersicht;
struct Anschlusswerte;

// The editor "Grund-Parameter": one MSN at a time (number, ringing extensions, cadence)
// plus the system's music and message on hold. A commit writes the fields into the image
// and marks the changed values on the overview pages in red.
class GrundParameter
{
public:
    // seitenWidget: the sub-page the form is set up on, which declares the assignment column.
    GrundParameter(const Ui::MSNParametrierung& seite, const QWidget& seitenWidget, KonfigurationsAbbild& abbild,
                   Anschlusswerte& werte, Uebersicht& uebersicht);

    // Fills the fields for the MSN selected in MSNAuswahl.
    void GrundParameterLaden();
    // Writes the fields into the image for the MSN being edited.
    void GrundParameterUebernehmen();
    // Ticks the assignment boxes from the working values of the selected MSN.
    void ZuordnungLaden();
    // Commit, then follow the selection of MSNAuswahl.
    void OnMSNAuswahlChange();

    // The lists and boxes offered follow the ports and firmware of the base block shown.
    void AnlageAnpassen();

private:
    void Verdrahten();
    void MessageOnHoldUebernehmen();
    void RhythmusUebernehmen(int m);
    void NummerUebernehmen(int m);
    void ZuordnungUebernehmen(int m);

    KonfigurationsAbbild& abbild_;
    Anschlusswerte& werte_;
    Uebersicht& uebersicht_;
    QComboBox* messageOnHold_;
    QComboBox* msnAuswahl_;
    QLineEdit* telefonNummer_;
    QComboBox* rufRhytmus_;
    JeAnschluss<QCheckBox> zuordnung_{};
    // Receiver of the controls' notifications; they stop with this editor.
    QObject kontext_;
};
