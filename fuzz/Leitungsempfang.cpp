// Blocks from the line, as the receive dispatcher hands them to the real sequences (read,
// speed dials, diagnostic mode, and a configure transfer whose pauses let blocks in). The
// input chooses what the user starts, the protocol state, the blocks and how an answer is
// cut into blocks or run together with the next.

#include "FuzzUmgebung.h"

#include "link/AntwortUeberwachung.h"
#include "link/BlockSammler.h"
#include "link/DiagnoseSequenz.h"
#include "link/KonfigurierSequenz.h"
#include "link/KonfigurierVorgaben.h"
#include "link/KurzwahlSequenz.h"
#include "link/Leitung.h"
#include "link/Leitungsfuehrung.h"
#include "link/LeseSequenz.h"
#include "link/SequenzAnzeige.h"
#include "link/Uebertragung.h"
#include "model/Anschlusswerte.h"
#include "model/KonfigurationsAbbild.h"

#include <deque>

namespace {

// A line that takes every write and remembers whether a sequence held the line for it.
class FuzzLeitung final : public Leitung
{
public:
    bool Oeffnen(const QString&, const QString&) override { return offen_ = true; }
    void Schliessen() override { offen_ = false; }
    bool IstOffen() const override { return offen_; }
    SchreibErgebnis Schreiben(const QByteArray& daten) override
    {
        if (pruefen_)
            pruefen_(daten);
        return SchreibErgebnis::Uebergeben;
    }
    QString PortName() const override { return QStringLiteral("COM1"); }
    QString FehlerText() const override { return {}; }

    void empfangen(const QByteArray& block) { emit datenEmpfangen(block); }
    std::function<void(const QByteArray&)> pruefen_;

private:
    bool offen_ = false;
};

class Anzeige final : public SequenzAnzeige
{
public:
    void StatusMeldung(int, int, const QString&) override {}
    void SteuerelementeFreigeben(bool an) override { freigegeben = an; }
    void FortschrittMaximumSetzen(int m) override { maximum = m; }
    void FortschrittSetzen(int w) override { wert = w; }

    bool freigegeben = true;
    int maximum = 100;
    int wert = 0;
};

class Vorgaben final : public KonfigurierVorgaben
{
public:
    void PasswortPruefen(Bescheid bescheid) override { bescheid(Freigabe::Weiter); }
    void ParameterUebernehmen() override {}
    bool EinheitenUebertragen() const override { return einheiten; }
    bool einheiten = false;
};

struct Aufbau
{
    FuzzLeitung leitung;
    KonfigurationsAbbild abbild;
    Anschlusswerte werte;
    Kurzwahlverzeichnis kurzwahlen;
    Anzeige anzeige;
    Vorgaben vorgaben;
    Leitungsfuehrung fuehrung{leitung};
    Uebertragung uebertragung{leitung, [this] { return abbild.FirmwareNummer(); }};
    AntwortUeberwachung antwort;
    // Blocks that arrive while a sequence pauses (the configure transfer, diagnostic switching);
    // every pause ends at once.
    std::deque<QByteArray> unterwegs;
    std::function<void(int)> pause = [this](int) {
        if (!unterwegs.empty()) {
            const QByteArray block = unterwegs.front();
            unterwegs.pop_front();
            leitung.empfangen(block);
        }
    };
    LeseSequenz lesen{fuehrung, uebertragung, abbild, anzeige, antwort};
    KurzwahlSequenz kurzwahl{fuehrung, uebertragung, anzeige, antwort, [](int) { return QString(); }};
    DiagnoseSequenz diagnose{fuehrung, uebertragung, Freischaltcode{1, 2, 3, 4}, werte, kurzwahlen};
    KonfigurierSequenz konfigurieren{fuehrung, uebertragung, abbild, anzeige, vorgaben};

    Aufbau()
    {
        leitung.Oeffnen({}, {});
        uebertragung.WarteSetzen(pause);
        antwort.Einstellen(AntwortUeberwachung::StandardTimeOut, 0);
        QObject::connect(&fuehrung, &Leitungsfuehrung::empfangen, &antwort, &AntwortUeberwachung::Abschalten);
        QObject::connect(&kurzwahl, &KurzwahlSequenz::eintragGelesen,
                         [](int nummer, const QString& rufnummer, quint32, const QString&) {
                             FUZZ_PRUEFEN(nummer >= 1 && nummer <= kKurzwahlAnzahl);
                             FUZZ_PRUEFEN(rufnummer.size() <= kKurzwahlMaxZiffern + 2);
                         });
        QObject::connect(&diagnose, &DiagnoseSequenz::lampeGeaendert, [](int zeile, int spalte, bool) {
            FUZZ_PRUEFEN(zeile >= 0 && zeile < DiagnoseZustand::kZeilen);
            FUZZ_PRUEFEN(spalte >= 0 && spalte < DiagnoseZustand::kSpalten);
        });
        QObject::connect(&diagnose, &DiagnoseSequenz::nummerGeaendert, [](int nebenstelle, const QString& text) {
            FUZZ_PRUEFEN(nebenstelle >= 0 && nebenstelle < DiagnoseZustand::kZeilen);
            FUZZ_PRUEFEN(text.size() <= DiagnoseZustand::kNummerHoechstlaenge);
        });
        // Nothing goes out while nobody holds the line: it would land inside another
        // sequence's exchange, or the device's answer would belong to nobody.
        leitung.pruefen_ = [this](const QByteArray&) { FUZZ_PRUEFEN(fuehrung.Belegt()); };
    }

    void Pruefen() const
    {
        FUZZ_PRUEFEN(abbild.AnzahlAnschluesse() >= 0 && abbild.AnzahlAnschluesse() <= 8);
        FUZZ_PRUEFEN(abbild.SatzLaenge() == KonfigurationsAbbild::SatzLaengeLang
                     || abbild.SatzLaenge() == KonfigurationsAbbild::SatzLaengeKurz);
        FUZZ_PRUEFEN(anzeige.wert >= 0 && anzeige.wert <= anzeige.maximum);
        FUZZ_PRUEFEN(!fuehrung.Belegt() || fuehrung.BelegtVon(&lesen) || fuehrung.BelegtVon(&kurzwahl));
    }
};

// An answer as the line delivers it: cut into blocks where the input says, each at most
// as long as the line ever hands over at once.
void Zustellen(Aufbau& a, fuzz::Eingabe& eingabe, bool inPause)
{
    // The bytes, then the size of the pieces the line cuts them into (0: one block).
    const QByteArray daten = fuzz::Block(eingabe.Stueck(BlockSammler::kMaxBlockGroesse));
    const int stueck = eingabe.Byte();
    qsizetype beginn = 0;
    do {
        const qsizetype laenge = std::min<qsizetype>(daten.size() - beginn, stueck == 0 ? daten.size() : stueck);
        const QByteArray block = daten.mid(beginn, laenge);
        beginn += laenge;
        if (inPause)
            a.unterwegs.push_back(block);
        else
            a.leitung.empfangen(block);
    } while (beginn < daten.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fuzz::AnwendungAnlegen();
    fuzz::Eingabe eingabe(daten, groesse);
    Aufbau a;
    for (int schritt = 0; schritt < 64 && !eingabe.Leer(); ++schritt) {
        switch (eingabe.Zahl(0, 9)) {
        case 0:
            a.lesen.GrundkonfigurationAnfordern();
            break;
        case 1:
            a.kurzwahl.KurzwahlAnfordern(0);
            break;
        case 2: {
            const Ablauf ein = a.diagnose.DiagnoseEin();
            break;
        }
        case 3: {
            // Off, and now and then the charge read that follows a finished call.
            const bool frei = !a.fuehrung.Belegt();
            const Ablauf aus = a.diagnose.DiagnoseAus(0);
            if (frei && eingabe.Bool())
                a.lesen.GebuehrenAnfordern();
            break;
        }
        case 4:
            // The state as a request would set it, also values outside the list.
            if (!a.fuehrung.Belegt())
                a.fuehrung.ZustandSetzen(static_cast<ProtokollZustand>(eingabe.Zahl(0, 9)));
            break;
        case 5:
            a.antwort.Sekunde();
            QCoreApplication::processEvents();
            break;
        case 6:
            a.vorgaben.einheiten = eingabe.Bool();
            a.abbild.VollstaendigSetzen(true);
            Zustellen(a, eingabe, true);
            a.konfigurieren.OnSchreibenClick();
            a.unterwegs.clear();
            break;
        case 7: {
            const Ablauf schreiben = a.kurzwahl.KurzwahlSchreiben(eingabe.Zahl(1, 60),
                                                                  QString::fromLatin1(fuzz::Block(eingabe.Stueck(24))),
                                                                  KurzwahlAttribute::AusWort(eingabe.Doppelwort()));
            break;
        }
        default:
            Zustellen(a, eingabe, false);
            break;
        }
        a.Pruefen();
    }
    // Whatever the device sent or left out, once the answer watch has run out nothing may be
    // left busy: the line free and the controls back with the user.
    for (int sekunde = 0; sekunde < 2 * (AntwortUeberwachung::StandardTimeOut + 1); ++sekunde) {
        a.antwort.Sekunde();
        QCoreApplication::processEvents();
    }
    a.Pruefen();
    FUZZ_PRUEFEN(!a.fuehrung.Belegt());
    FUZZ_PRUEFEN(a.anzeige.freigegeben);
    return 0;
}
