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
<context>
    <name>TirelProcesses</name>
    <message>
        <source>User: %1</source>
        <translation>Benutzer: %1</translation>
    </message>
    <message>
        <source>This process has ended.</source>
        <translation>Dieser Prozess ist beendet.</translation>
    </message>
    <message>
        <source>Belongs to another user</source>
        <translation>Gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>This is quarno Tirel itself; quit it from its menu.</source>
        <translation>Das ist quarno Tirel selbst; beenden Sie es über sein Menü.</translation>
    </message>
    <message>
        <source>Could not end %1: No such process</source>
        <translation>%1 konnte nicht beendet werden: Kein solcher Prozess</translation>
    </message>
    <message>
        <source>Could not end %1: Operation not permitted</source>
        <translation>%1 konnte nicht beendet werden: Vorgang nicht zulässig</translation>
    </message>
    <message>
        <source>Could not end %1: the system refused the signal</source>
        <translation>%1 konnte nicht beendet werden: Das System hat das Signal abgelehnt</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation>%1 beenden</translation>
    </message>
    <message>
        <source>Force Quit %1</source>
        <translation>Beenden von %1 erzwingen</translation>
    </message>
</context>
<context>
    <name>quarno::TirelProcessConfirmation</name>
    <message>
        <source>Force quit “%1”?</source>
        <translation>Beenden von „%1“ erzwingen?</translation>
    </message>
    <message>
        <source>Quit “%1”?</source>
        <translation>„%1“ beenden?</translation>
    </message>
    <message>
        <source>%1 (PID %2) belongs to %3. It is stopped at once, and any unsaved work in it is lost.</source>
        <translation>%1 (PID %2) gehört %3. Es wird sofort angehalten, und alle nicht gesicherten Daten darin gehen verloren.</translation>
    </message>
    <message>
        <source>%1 (PID %2) belongs to %3. It is asked to quit, and may first save its work or ask about it.</source>
        <translation>%1 (PID %2) gehört %3. Es wird gebeten, sich zu beenden, und kann vorher seine Arbeit sichern oder danach fragen.</translation>
    </message>
    <message>
        <source>Force Quit</source>
        <translation>Beenden erzwingen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>quarno::TirelProcessRowMenu</name>
    <message>
        <source>Force Quit</source>
        <translation>Beenden erzwingen</translation>
    </message>
    <message>
        <source>Copy Command Line</source>
        <translation>Befehlszeile kopieren</translation>
    </message>
    <message>
        <source>Reveal Program in File Manager</source>
        <translation>Programm im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Could not show %1 in the file manager</source>
        <translation>%1 konnte im Dateimanager nicht gezeigt werden</translation>
    </message>
</context>
</TS>
