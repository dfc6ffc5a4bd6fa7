/*
 * Builds the parts that work the line and ties them to one Leitung, one image and one silent
 * display. Oeffnen looks up the port in the settings and reports through its callback, either at
 * once or when a pending connection is settled. Status gathers its answer from the settings, the
 * image and the job queue.
 */
#include "KopfloseAnlage.h"

#include "link/OeffnungsMeldung.h"
#include "link/AntwortUeberwachung.h"
#include "link/KurzwahlSequenz.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "link/WahlLeitung.h"
#include "link/Uebertragung.h"
#include "resources/Meldungen.h"
#include "settings/PasswortSpeicher.h"

// The order of construction follows the dependencies: each part takes references to the ones
// before it, so a part moved up would dereference a null pointer.
KopfloseAnlage::KopfloseAnlage(std::unique_ptr<Leitung> leitung, QObject* parent)
    : QObject(parent), einstellungen_(Einstellungen::IniDateinameBestimmen()),
      leitung_(leitung ? std::move(leitung) : std::make_unique<WahlLeitung>())
{
    fuehrung_ = std::make_unique<Leitungsfuehrung>(*leitung_);
    // The firmware is asked for through a function, not passed as a number, because the image may
    // be filled only after construction.
    uebertragung_ = std::make_unique<Uebertragung>(*leitung_, [this] { return abbild_.AnlagenFirmware(); });
    antwort_ = std::make_unique<AntwortUeberwachung>();
    antwort_->Einstellen(einstellungen_.TimeOut(), einstellungen_.StartWartezeit());
    // Anything received ends the wait for an answer.
    connect(fuehrung_.get(), &Leitungsfuehrung::empfangen, antwort_.get(), &AntwortUeberwachung::Abschalten);
    lesen_ = std::make_unique<LeseSequenz>(*fuehrung_, *uebertragung_, abbild_, anzeige_, *antwort_);
    // Speed dials are stored from 300 upwards, so n = 5 reads the number saved for 305.
    const auto gespeichert = [this](int n) { return einstellungen_.KurzwahlRufnummer(300 + n); };
    kurzwahlen_ = std::make_unique<KurzwahlSequenz>(*fuehrung_, *uebertragung_, anzeige_, *antwort_, gespeichert);
    auftraege_ = std::make_unique<Anlagenauftraege>(Anlagenauftraege::Teile{
        *fuehrung_, *uebertragung_, abbild_, anzeige_, *lesen_, *kurzwahlen_, gespeichert});
    takt_.setInterval(1000);
    connect(&takt_, &QTimer::timeout, antwort_.get(), &AntwortUeberwachung::Sekunde);
    takt_.start();
}

KopfloseAnlage::~KopfloseAnlage()
{
    // Runs while all parts still exist, so whatever the closing sets off in them finds them alive.
    leitung_->Schliessen();
}

void KopfloseAnlage::Oeffnen(Anlagenauftraege::Fertig fertig)
{
    // Both names are kept even if opening fails, so Status can still show which port was tried.
    anschluss_ = einstellungen_.Anschluss().trimmed();
    geraet_ = einstellungen_.Geraetepfad(anschluss_);
    if (geraet_.isEmpty())
        return fertig({Ausgang::Schnittstelle, Meldung(MeldungPortadresseUngueltig, anschluss_)});
    // Serves both the immediate and the late failure. The error and the blocking process are read
    // when it is called, so the message fits the failure at that moment.
    const auto gescheitert = [this]() -> Auftragsende {
        const OeffnungsMeldung meldung = OeffnungsMeldungFuer(leitung_->OeffnenFehler(), anschluss_, geraet_, leitung_->SperrenderProzess());
        return {Ausgang::Schnittstelle, Meldung(meldung.nummer, meldung.text)};
    };
    if (!leitung_->Oeffnen(anschluss_, geraet_))
        return fertig(gescheitert());
    if (!leitung_->Verbindet())
        return fertig({});
    // Stored before connecting, so that the result finds it whenever it arrives.
    geoeffnet_ = std::move(fertig);
    connect(leitung_.get(), &Leitung::oeffnungBeendet, this, [this, gescheitert](bool offen) {
        // The member is emptied before the call, so the callback runs once at most and may itself
        // start another opening.
        if (Anlagenauftraege::Fertig f = std::exchange(geoeffnet_, {}))
            f(offen ? Auftragsende{} : gescheitert());
    }, Qt::SingleShotConnection);
}

AnlagenStatus KopfloseAnlage::Status() const
{
    AnlagenStatus s;
    s.anschluss = anschluss_;
    s.geraet = geraet_;
    // Without a firmware level in the image the field stays empty.
    if (abbild_.AnlagenFirmware() > 0)
        s.firmware = FirmwareStufenText(abbild_.AnlagenFirmware());
    s.nebenstellen = abbild_.AnzahlAnschluesse();
    s.auftragLaeuft = auftraege_->Beschaeftigt();
    s.passwort = PasswortSpeicher().IstGesetzt();
    s.letztesLesen = auftraege_->LetztesLesen();
    return s;
}
