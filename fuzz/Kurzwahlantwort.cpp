// Answers to a speed-dial request: any block decoded as an entry, and every entry that the
// program could write read back the same from the message that writes it.

#include "FuzzUmgebung.h"

#include "link/Gruppen.h"
#include "link/KurzwahlEintrag.h"
#include "link/Nachrichten.h"

namespace {

bool NurZiffern(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The payload in groups, as the device sends an answer.
QByteArray Gruppiert(const std::vector<std::uint8_t>& nutzdaten, int anzahl)
{
    QByteArray roh;
    for (int i = 0; i < anzahl; i += kNutzbytesProGruppe) {
        roh.append(char(Zaehlbyte(i, anzahl)));
        for (int k = 0; k < kNutzbytesProGruppe; ++k)
            roh.append(char(std::size_t(i + k) < nutzdaten.size() ? nutzdaten[std::size_t(i + k)] : 0));
    }
    return roh;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    fuzz::AnwendungAnlegen();
    fuzz::Eingabe eingabe(daten, groesse);
    const bool zurueck = eingabe.Bool();
    const QByteArray block = fuzz::Block(eingabe.Alles());

    const KurzwahlEintrag e = KurzwahlEintragDekodieren(block);
    FUZZ_PRUEFEN(e.Gueltig == (e.Nummer >= 1 && e.Nummer <= kKurzwahlAnzahl));
    FUZZ_PRUEFEN(e.Rufnummer.size() <= kKurzwahlMaxZiffern);
    // Only the first 41 raw bytes count: whatever follows changes nothing.
    if (block.size() > Rohlaenge::Kurzwahleintrag) {
        const KurzwahlEintrag kurz = KurzwahlEintragDekodieren(block.first(Rohlaenge::Kurzwahleintrag));
        FUZZ_PRUEFEN(kurz.Nummer == e.Nummer && kurz.Rufnummer == e.Rufnummer && kurz.Attribute == e.Attribute);
    }
    const QString text = KurzwahlAttributText(e.Attribute, int(e.Rufnummer.size()));
    if (e.Rufnummer.isEmpty())
        FUZZ_PRUEFEN(text.isEmpty());
    else
        FUZZ_PRUEFEN(text.isEmpty() == (e.Attribute.Wahlsperre == 0 && e.Attribute.Kurzwahl == 0 && e.Attribute.Babyruf == 0));
    FUZZ_PRUEFEN(KurzwahlAttribute::AusWort(e.Attribute.Wort()) == e.Attribute);

    if (zurueck && e.Gueltig && NurZiffern(e.Rufnummer)) {
        // The message that writes this entry has the answer's layout; decoded, it gives
        // the entry back.
        const KurzwahlSchreibnachricht s = KurzwahlNachrichtBauen(e.Nummer, e.Rufnummer, e.Attribute);
        FUZZ_PRUEFEN(s.Anzahl <= int(s.Bytes.size()));
        const KurzwahlEintrag wieder = KurzwahlEintragDekodieren(Gruppiert(s.Bytes, s.Anzahl));
        FUZZ_PRUEFEN(wieder.Nummer == e.Nummer && wieder.Rufnummer == e.Rufnummer && wieder.Attribute == e.Attribute);
        FUZZ_PRUEFEN(s.FortschrittMaximum > 0);
    }
    return 0;
}
