<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>TirelCommandLine</name>
    <message>
        <source>Usage: quarno-tirel [OPTION]

%1 is a system monitor in the system tray: live readings of the
machine, a dashboard window, a slide-in overlay and a disk map. Started while
it already runs, it brings the running copy&apos;s dashboard forward.

Options:
  -h, --help       Show this help and exit.
  -v, --version    Show the version and exit.

Qt&apos;s own options, such as -platform, are passed on to Qt.
The manual page (man quarno-tirel) names the files the app keeps.
</source>
        <translation>Aufruf: quarno-tirel [OPTION]

%1 ist eine Systemüberwachung im Infobereich der Kontrollleiste: aktuelle
Messwerte des Rechners, ein Übersichtsfenster, eine einblendbare Leiste und
eine Speicherplatzkarte. Wird das Programm gestartet, während es schon läuft,
holt es die Übersicht der laufenden Instanz nach vorn.

Optionen:
  -h, --help       Diese Hilfe anzeigen und beenden.
  -v, --version    Die Version anzeigen und beenden.

Qts eigene Optionen wie -platform werden an Qt weitergegeben.
Die Handbuchseite (man quarno-tirel) nennt die Dateien, die das Programm anlegt.
</translation>
    </message>
    <message>
        <source>%1 (version unknown)
</source>
        <translation>%1 (Version unbekannt)
</translation>
    </message>
    <message>
        <source>%1 %2 (build %3)
</source>
        <extracomment>%1 the product name, %2 its version, %3 the build number</extracomment>
        <translation>%1 %2 (Build %3)
</translation>
    </message>
</context>
</TS>
