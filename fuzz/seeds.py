#!/usr/bin/env python3
"""Regenerates the seed corpus in fuzz/corpus/<target>/ from real traffic and real files.

The answers come from quarn-sim on its pty (base, terminal and charge block, the speed-dial
opening and entries, diagnostic records of simulated calls); the files come from the
program's own writers (fuzz_saatdateien: settings, statistics and configuration file). Each
seed is laid out the way the target reads its input (fuzz/Eingabe.h): parts one after the
other, numbers as one byte or as two bytes low byte first.

usage: fuzz/seeds.py BUILD_DIR   (a tree that has built quarn-sim and fuzz_saatdateien)
"""
import os
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import tty

HIER = os.path.dirname(os.path.abspath(__file__))


def gruppen(nutz):
    """The payload in 4-byte groups, as both sides send messages."""
    roh = bytearray()
    for i in range(0, len(nutz), 3):
        rest = len(nutz) - i
        roh.append(3 if rest > 3 else 0x80 + rest)
        roh += bytes(nutz[i:i + 3]).ljust(3, b"\0")
    return bytes(roh)


class Sim:
    def __init__(self, bin_dir, *optionen):
        self.proc = subprocess.Popen([os.path.join(bin_dir, "quarn-sim"), "--fast", "--log", os.devnull, *optionen],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        pfad = self.proc.stdout.readline().decode().strip()
        self.fd = os.open(pfad, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(self.fd)

    def frage(self, roh, ruhe=0.3, hoechstens=5.0):
        """Writes the raw bytes and collects what comes back until the line is quiet."""
        if roh:
            os.write(self.fd, roh)
        antwort = bytearray()
        ende = time.monotonic() + hoechstens
        while time.monotonic() < ende:
            bereit, _, _ = select.select([self.fd], [], [], ruhe)
            if not bereit:
                break
            antwort += os.read(self.fd, 4096)
        return bytes(antwort)

    def befehl(self, zeile):
        self.proc.stdin.write(zeile.encode() + b"\n")
        self.proc.stdin.flush()

    def stop(self):
        os.close(self.fd)
        self.proc.terminate()
        self.proc.wait(5)


def wort(n):
    return struct.pack("<H", n)


def stueck(b):
    """A part of the input: its length word, then the bytes."""
    return wort(len(b)) + b


def aufnehmen(bin_dir, firmware, ports):
    sim = Sim(bin_dir, "--firmware", firmware, "--ports", str(ports), "--call-scale", "0.05")
    a = {
        "grund": sim.frage(bytes([0x83, 0x0A, 0, 0])),
        "endgeraete": sim.frage(bytes([0x83, 0x08, 0, 0])),
        "gebuehren": sim.frage(bytes([0x83, 0x06, 0, 0])),
        "kurzwahl_auf": sim.frage(bytes([0x83, 0x02, 0x02, 0])),
        "kurzwahl": [sim.frage(bytes([0x03, 0xCC, 0x06, 0x03, 0x82, n, 0xFF, 0])) for n in range(1, 61)]
        if firmware >= "2.00" else [],
    }
    # Diagnostic mode on (code 00000000), then calls whose reports the device sends.
    sim.frage(bytes([0x03, 0xDD, 0x00, 0x00, 0x83, 0x00, 0x00, 0x00]), ruhe=0.2)
    sim.befehl("call 21 089123456 talk 0.3")
    a["diagnose_extern"] = sim.frage(b"", ruhe=1.0, hoechstens=6)
    sim.befehl("call 22 301 talk 0.2")
    a["diagnose_kurzwahl"] = sim.frage(b"", ruhe=1.0, hoechstens=6)
    sim.befehl("intern 21 23 talk 0.2")
    a["diagnose_intern"] = sim.frage(b"", ruhe=1.0, hoechstens=6)
    sim.stop()
    return a


def schreiben(ziel, name, daten):
    os.makedirs(ziel, exist_ok=True)
    with open(os.path.join(ziel, name), "wb") as f:
        f.write(daten)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    bin_dir = os.path.join(sys.argv[1], "bin")
    korpus = os.path.join(HIER, "corpus")
    shutil.rmtree(korpus, ignore_errors=True)
    neu = aufnehmen(bin_dir, "2.00", 8)
    alt = aufnehmen(bin_dir, "1.94", 3)

    # Receive dispatcher: op bytes 0 read, 1 speed dials, 2 diagnostic on, 3 off, 4 state,
    # 5 a second of the answer watch, 6 configure, 7 write a speed dial, 8/9 a block
    # (length word, bytes, piece size; 0 = one block).
    def block(b, teile=0):
        return bytes([8]) + stueck(b) + bytes([teile])
    z = os.path.join(korpus, "Leitungsempfang")
    for name, a in (("neu", neu), ("alt", alt)):
        lesen = bytes([0]) + block(a["grund"]) + block(a["endgeraete"]) + block(a["gebuehren"])
        schreiben(z, f"lesen_{name}", lesen)
        schreiben(z, f"lesen_geteilt_{name}", bytes([0]) + block(a["grund"], 37) + block(a["endgeraete"], 200)
                  + block(a["gebuehren"] + a["grund"]))
        schreiben(z, f"lesen_dann_konfigurieren_{name}", lesen + bytes([6, 1]) + stueck(a["grund"][:40]) + bytes([0]))
        diag = bytes([2]) + block(a["diagnose_extern"], 8) + block(a["diagnose_kurzwahl"]) + block(a["diagnose_intern"])
        schreiben(z, f"diagnose_{name}", diag + bytes([3]))
    kurz = bytes([1]) + block(neu["kurzwahl_auf"]) + b"".join(block(e) for e in neu["kurzwahl"])
    schreiben(z, "kurzwahlen", kurz)
    schreiben(z, "kurzwahlen_zeitueberschreitung", bytes([1]) + block(neu["kurzwahl_auf"]) + block(neu["kurzwahl"][0])
              + bytes([5]) * 12 + bytes([7, 5]) + stueck(b"0891234") + b"\0\xff\0\0")

    # Group unpacking: area size word, raw length word (+8), fill byte, block.
    z = os.path.join(korpus, "Gruppen")
    for name, roh in (("grund", 300), ("endgeraete", 500), ("gebuehren", 224)):
        schreiben(z, name, wort(roh) + wort(roh + 8) + b"\xaa" + neu[name])
    schreiben(z, "kurzwahl", wort(41) + wort(41 + 8) + b"\0" + neu["kurzwahl"][0])

    # Diagnostic records: spontaneous seizure word, speed-dial count, then blocks.
    z = os.path.join(korpus, "Diagnosesaetze")
    for name in ("diagnose_extern", "diagnose_kurzwahl", "diagnose_intern"):
        for spontan, was in ((0, "ohne"), (0x1FE, "spontan")):
            # Speed dial 1 as the settings store it, so that code 301 gets a name.
            kurzwahl = bytes([1, 0]) + stueck(b"\x00\x08\x09\x01\x02\x03\x04\x05\x06") + stueck(b"Zentrale")
            einzeln = b"".join(bytes([1]) + stueck(neu[name][i:i + 8]) for i in range(0, len(neu[name]), 8))
            schreiben(z, f"{name}_{was}", wort(spontan) + kurzwahl + einzeln)

    # Speed-dial answers: read-back switch, then the block.
    z = os.path.join(korpus, "Kurzwahlantwort")
    for n in (1, 2, 5, 10, 12, 33, 60):
        schreiben(z, f"eintrag_{n}", b"\x01" + neu["kurzwahl"][n - 1])
    schreiben(z, "oeffnung", b"\x00" + neu["kurzwahl_auf"])

    # Files the program writes.
    with tempfile.TemporaryDirectory() as tmp:
        for name, a in (("neu", neu), ("alt", alt)):
            for teil in ("grund", "endgeraete", "gebuehren"):
                schreiben(tmp, f"{teil}_{name}", a[teil])
        subprocess.run([os.path.join(bin_dir, "fuzz_saatdateien"), tmp], check=True)
        lies = lambda n: open(os.path.join(tmp, n), "rb").read()
        z = os.path.join(korpus, "Einstellungsdatei")
        # Three readers (a name by list index or as text), the typed setting to read, the
        # value to write, the file.
        leser = bytes([1, 0, 1, 0]) + bytes([1, 1, 1, 1]) + bytes([1, 2, 1, 2])
        schreiben(z, "winquarn_ini", leser + bytes([12]) + stueck("Schöne Grüße".encode()) + lies("WinQuarn.INI"))
        schreiben(z, "winquarn_ini_utf8", leser + bytes([3]) + stueck("Ωmega".encode()) + lies("WinQuarn.INI"))
        z = os.path.join(korpus, "Statistikdatei")
        # Eight counter words, port count, date and time, then the file.
        zahlen = b"".join(wort(v) for v in (12, 0, 7, 300, 0, 0, 1, 65535)) + bytes([8, 26, 11, 14, 9, 30])
        schreiben(z, "winquarn_dat", zahlen + lies("winquarn.dat"))
        schreiben(z, "winquarn_dat_unveraendert", b"".join(wort(v) for v in (12, 0, 7, 300, 0, 0, 1, 0)) + bytes([8])
                  + wort(26) + bytes([11, 14, 9, 30]) + lies("winquarn.dat"))
        z = os.path.join(korpus, "Konfigurationsdatei")
        for name in ("neu", "alt"):
            schreiben(z, f"qrn_{name}", b"\x11" + lies(f"Konfiguration_{name}.qrn"))
        # The device last read (bit 0: 2620, then the firmware level), then the file: each
        # file against its own device and against one it does not fit.
        z = os.path.join(korpus, "Konfigurationspruefung")
        for name, anlagen in (("neu", ((1, 4), (1, 1))), ("alt", ((0, 1), (0, 4)))):
            for modell, stufe in anlagen:
                schreiben(z, f"qrn_{name}_{modell}_{stufe}", bytes([modell | stufe << 1]) + lies(f"Konfiguration_{name}.qrn"))
        z = os.path.join(korpus, "Anrufprotokoll")
        # Switches (bit 0 every call, 1 and 2 a first and a last day, 3 an extension that
        # does not exist), the two days as days after 1 January 2020, the extensions chosen
        # (bit k for 21 + k), the rules (0 defaults, 1 by night and costs, 2 none), the log.
        log = lies("winquarn.log")
        schreiben(z, "alle", bytes([0]) + wort(0) + wort(0) + bytes([0, 0]) + log)
        schreiben(z, "november_21_23", bytes([7]) + wort(2496) + wort(2525) + bytes([0x05, 1]) + log)
        schreiben(z, "nebenstelle_fehlt", bytes([9]) + wort(0) + wort(0) + bytes([0, 2]) + log)

    # Numbers (a count, then each as a length word and its bytes), the start as minutes of
    # the day, the costs in cents, the settings file.
    z = os.path.join(korpus, "Auswertungsregeln")
    ini = ("[Zielarten]\r\n0761=Ort\r\n0-30 = fern\r\n019=Sonder\r\n0=Mobil\r\nx=Ort\r\n"
           "[Warnungen]\r\nVorwahlen=0900; 0-137 ;00;\r\nNachts=22:00-06:00\r\nKosten ab=5,00\r\n").encode("cp1252")
    nummern = [b"0761123", b"0-0900123", b"0044123", b"110"]
    schreiben(z, "abschnitte", bytes([len(nummern)]) + b"".join(stueck(n) for n in nummern) + wort(1380)
              + struct.pack("<I", 650) + ini)

    # The simulator's receiving side: options, memory switch (1 = image), then pause/byte pairs.
    def gesendet(roh, pause=5):
        return b"".join(bytes([pause, b]) for b in roh)
    anfragen = [bytes([0x83, 0x0A, 0, 0]), bytes([0x83, 0x08, 0, 0]), bytes([0x83, 0x06, 0, 0]),
                bytes([0x83, 0x02, 0x02, 0]), bytes([0x03, 0xCC, 0x06, 0x03, 0x82, 1, 0xFF, 0]),
                bytes([0x03, 0xDD, 0x00, 0x00, 0x83, 0x00, 0x00, 0x00]),
                bytes([0x03, 0xDD, 0x03, 0x01, 0x83, 0x00, 0x01, 0x00])]
    z = os.path.join(korpus, "SimAnfragen")
    kopf = bytes([0, 0, 0, 0, 0, 0, 0, 0, 3, 1])  # options, then sample system 2.00 with 8 ports
    schreiben(z, "lesen", kopf + b"".join(gesendet(a) for a in anfragen))
    grund = bytearray(neu["grund"][i] for i in range(len(neu["grund"])) if i % 4)[:107]
    grund[0] = 0x09
    schreiben(z, "konfigurieren", kopf + gesendet(gruppen(bytes(grund)), 45)
              + gesendet(gruppen(bytes([0x07]) + bytes(26)), 45) + gesendet(gruppen(b"\x0c"), 45)
              + gesendet(gruppen(bytes([0xCC, 0x05, 0x09, 7, 5, 0x08, 0x91, 0x2F, 0, 0xFF, 0, 0, 0xFF])), 45))

    # The simulator's command lines (switch byte for the 2610, then the text).
    z = os.path.join(korpus, "SimBefehle")
    schreiben(z, "befehle", b"\x00call 21 089123456 units 3 talk 2\nintern 21 23 talk 1\nunits 22 5\n"
              b"call 22 301 via-int\n# comment\nquit\n")
    schreiben(z, "skript", b"\x01100 call 21 0891234\n  250   intern 21 22\n\n0 units 23 1\n")
    schreiben(z, "optionen", b"\x00--firmware 1.94 --ports 3 --turnaround-ms 20 --call-scale 0.2 --freischaltcode 01020304")


if __name__ == "__main__":
    main()
