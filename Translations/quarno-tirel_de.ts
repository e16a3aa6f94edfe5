<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AutostartLoginItems</name>
    <message>
        <source>This app has no usable bundle identifier.</source>
        <translation>Dieses Programm hat keine brauchbare Kennung.</translation>
    </message>
    <message>
        <source>The app&apos;s program file was not found.</source>
        <translation>Die Programmdatei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 ließ sich nicht anlegen.</translation>
    </message>
</context>
<context>
    <name>BackgroundQuitConfirmation</name>
    <message>
        <source>Keep %1 running?</source>
        <translation>%1 weiter ausführen?</translation>
    </message>
    <message>
        <source>Keep running in background closes the window. The menu bar icon and enabled shortcuts stay available. Your current task will continue. Finish or cancel it before quitting the app.</source>
        <translation>„Im Hintergrund weiter ausführen“ schließt das Fenster. Das Symbol im Infobereich und die eingeschalteten Tastenkürzel bleiben verfügbar. Ihre laufende Aufgabe geht weiter. Schließen Sie sie ab oder brechen Sie sie ab, bevor Sie das Programm beenden.</translation>
    </message>
    <message>
        <source>Keep running in background closes the window. The menu bar icon and enabled shortcuts stay available.</source>
        <translation>„Im Hintergrund weiter ausführen“ schließt das Fenster. Das Symbol im Infobereich und die eingeschalteten Tastenkürzel bleiben verfügbar.</translation>
    </message>
    <message>
        <source>Keep running in background</source>
        <translation>Im Hintergrund weiter ausführen</translation>
    </message>
    <message>
        <source>Quit app</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ByteCountFormatter</name>
    <message numerus="yes">
        <source>%1 bytes</source>
        <extracomment>a size below one kilobyte; %1 the number in the locale&apos;s digits</extracomment>
        <translation>
            <numerusform>%1 Byte</numerusform>
            <numerusform>%1 Byte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HotCornerPolicy</name>
    <message>
        <source>Could not verify desktop hot corner settings. Activation is paused.</source>
        <translation>Die Einstellungen der Arbeitsumgebung für Bildschirmecken konnten nicht geprüft werden. Die Aktivierung ist angehalten.</translation>
    </message>
    <message>
        <source>This desktop corner action is not recognized. Activation is paused.</source>
        <translation>Diese Eckenaktion der Arbeitsumgebung ist unbekannt. Die Aktivierung ist angehalten.</translation>
    </message>
    <message>
        <source>Could not verify this desktop action&apos;s modifier. Activation is paused.</source>
        <translation>Die Zusatztaste dieser Aktion der Arbeitsumgebung konnte nicht geprüft werden. Die Aktivierung ist angehalten.</translation>
    </message>
    <message>
        <source>This desktop modifier is not recognized. Activation is paused.</source>
        <translation>Diese Zusatztaste der Arbeitsumgebung ist unbekannt. Die Aktivierung ist angehalten.</translation>
    </message>
    <message>
        <source>This corner has a desktop action without a modifier. Remove it or assign a modifier in your desktop&apos;s screen-edge settings first; adding a Tirel modifier alone cannot avoid the conflict.</source>
        <translation>Diese Ecke hat eine Aktion der Arbeitsumgebung ohne Zusatztaste. Entfernen Sie die Aktion zuerst oder weisen Sie ihr in den Bildschirmrand-Einstellungen Ihrer Arbeitsumgebung eine Zusatztaste zu; eine Zusatztaste nur für Tirel vermeidet den Konflikt nicht.</translation>
    </message>
    <message>
        <source>This modifier also activates the desktop action. Choose a different modifier or change the desktop corner.</source>
        <translation>Diese Zusatztaste löst auch die Aktion der Arbeitsumgebung aus. Wählen Sie eine andere Zusatztaste, oder ändern Sie die Ecke in der Arbeitsumgebung.</translation>
    </message>
</context>
<context>
    <name>HttpSession</name>
    <message>
        <source>The server&apos;s name could not be found.</source>
        <translation>Der Name des Servers wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The proxy&apos;s name could not be found.</source>
        <translation>Der Name des Proxys wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The proxy could not be reached.</source>
        <translation>Der Proxy war nicht erreichbar.</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <translation>Der Server war nicht erreichbar.</translation>
    </message>
    <message>
        <source>The server took too long to answer.</source>
        <translation>Der Server hat zu lange nicht geantwortet.</translation>
    </message>
    <message>
        <source>The server stopped answering.</source>
        <translation>Der Server antwortet nicht mehr.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted.</source>
        <translation>Dem Zertifikat des Servers wird nicht vertraut.</translation>
    </message>
    <message>
        <source>A secure connection to the server could not be made.</source>
        <translation>Es ließ sich keine sichere Verbindung zum Server herstellen.</translation>
    </message>
    <message>
        <source>The server closed the connection early.</source>
        <translation>Der Server hat die Verbindung vorzeitig beendet.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>Die Antwort des Servers ließ sich nicht lesen.</translation>
    </message>
    <message>
        <source>Only HTTPS requests with safe headers are sent.</source>
        <translation>Gesendet werden nur HTTPS-Anfragen mit sicheren Kopfzeilen.</translation>
    </message>
    <message>
        <source>Only HTTPS addresses are fetched.</source>
        <translation>Abgerufen werden nur HTTPS-Adressen.</translation>
    </message>
    <message>
        <source>The desktop names a proxy that is not an HTTP proxy; only HTTP proxies are supported.</source>
        <translation>Die Arbeitsumgebung nennt einen Proxy, der kein HTTP-Proxy ist; unterstützt werden nur HTTP-Proxys.</translation>
    </message>
    <message>
        <source>The request failed.</source>
        <translation>Die Anfrage ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The server sent more than announced.</source>
        <translation>Der Server hat mehr gesendet als angekündigt.</translation>
    </message>
    <message>
        <source>The proxy asks for a password; put it in the proxy setting.</source>
        <translation>Der Proxy verlangt ein Passwort; tragen Sie es in der Proxy-Einstellung ein.</translation>
    </message>
    <message>
        <source>The proxy refused the connection.</source>
        <translation>Der Proxy hat die Verbindung abgelehnt.</translation>
    </message>
</context>
<context>
    <name>MicrophoneMuteVerification</name>
    <message>
        <source>Default microphone changed. Check its mute state.</source>
        <translation>Das Standardmikrofon hat sich geändert. Prüfen Sie, ob es stummgeschaltet ist.</translation>
    </message>
    <message>
        <source>Could not verify microphone mute. Use your call app’s mute control.</source>
        <translation>Die Stummschaltung des Mikrofons ließ sich nicht prüfen. Verwenden Sie die Stummschaltung Ihres Anrufprogramms.</translation>
    </message>
    <message>
        <source>The microphone did not keep the requested mute state. Use your call app’s mute control.</source>
        <translation>Das Mikrofon hat die gewünschte Stummschaltung nicht beibehalten. Verwenden Sie die Stummschaltung Ihres Anrufprogramms.</translation>
    </message>
</context>
<context>
    <name>QuarnoLocalApp</name>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installiert</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
</context>
<context>
    <name>StandardUpdateWindows</name>
    <message>
        <source>Checking for updates…</source>
        <translation>Suche nach Aktualisierungen …</translation>
    </message>
    <message>
        <source>Checking and unpacking the update…</source>
        <translation>Die Aktualisierung wird geprüft und entpackt …</translation>
    </message>
    <message>
        <source>Software Update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>A new version of %1 is available.</source>
        <extracomment>%1 the app&apos;s name</extracomment>
        <translation>Eine neue Version von %1 ist verfügbar.</translation>
    </message>
    <message>
        <source>%1 %2 (build %3) is available; you have build %4.</source>
        <extracomment>%1 the app&apos;s name, %2 the new version, %3 its build number, %4 the installed build number</extracomment>
        <translation>%1 %2 (Build %3) ist verfügbar; Sie haben Build %4.</translation>
    </message>
    <message>
        <source>Skip This Version</source>
        <translation>Diese Version überspringen</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Später erinnern</translation>
    </message>
    <message>
        <source>Install Update</source>
        <translation>Aktualisierung installieren</translation>
    </message>
    <message>
        <source>Downloading %1 %2…</source>
        <extracomment>%1 the app&apos;s name, %2 the new version</extracomment>
        <translation>%1 %2 wird heruntergeladen …</translation>
    </message>
    <message>
        <source>%1 %2 is ready to install.</source>
        <extracomment>%1 the app&apos;s name, %2 the new version</extracomment>
        <translation>%1 %2 ist bereit zur Installation.</translation>
    </message>
    <message>
        <source>The app quits and opens again when the installation is done.</source>
        <translation>Das Programm wird beendet und nach der Installation wieder geöffnet.</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>A button: install the update another time</extracomment>
        <translation>Später</translation>
    </message>
    <message>
        <source>Install and Relaunch</source>
        <translation>Installieren und neu starten</translation>
    </message>
    <message>
        <source>Installing update…</source>
        <translation>Aktualisierung wird installiert …</translation>
    </message>
    <message>
        <source>You&apos;re up to date.</source>
        <translation>Sie sind auf dem neuesten Stand.</translation>
    </message>
</context>
<context>
    <name>StorageItemTexts</name>
    <message>
        <source>Left out by the program that made this scan</source>
        <translation>Vom Programm, das diesen Scan erstellt hat, ausgelassen</translation>
    </message>
    <message>
        <source>Hard link · counted elsewhere</source>
        <translation>Harter Link · anderswo gezählt</translation>
    </message>
    <message>
        <source>Cloud metadata only</source>
        <translation>Nur Cloud-Metadaten</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>Unvollständig</translation>
    </message>
    <message>
        <source>Package</source>
        <translation>Paket</translation>
    </message>
    <message>
        <source>Link · not followed</source>
        <translation>Link · nicht verfolgt</translation>
    </message>
    <message>
        <source>Access not granted</source>
        <translation>Zugriff nicht gewährt</translation>
    </message>
    <message>
        <source>Could not read metadata</source>
        <translation>Metadaten nicht lesbar</translation>
    </message>
    <message>
        <source>Changed during analysis</source>
        <translation>Während der Analyse geändert</translation>
    </message>
    <message>
        <source>Different volume · scan it separately</source>
        <translation>Anderer Datenträger · separat scannen</translation>
    </message>
    <message>
        <source>Cloud-only folder · not downloaded</source>
        <translation>Reiner Cloud-Ordner · nicht heruntergeladen</translation>
    </message>
    <message>
        <source>Folder nesting limit</source>
        <translation>Grenze der Ordnerverschachtelung</translation>
    </message>
    <message>
        <source>Item limit reached</source>
        <translation>Grenze der Einträge erreicht</translation>
    </message>
    <message>
        <source>Time limit reached</source>
        <translation>Zeitgrenze erreicht</translation>
    </message>
    <message>
        <source>Unsupported filename encoding</source>
        <translation>Nicht unterstützte Dateinamen-Kodierung</translation>
    </message>
</context>
<context>
    <name>StorageMapModel</name>
    <message>
        <source>Disk usage exports (*.json);;All files (*)</source>
        <translation>Speicherbelegungs-Exporte (*.json);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Export Scan</source>
        <translation>Scan exportieren</translation>
    </message>
    <message>
        <source>Open Scan File</source>
        <translation>Scan-Datei öffnen</translation>
    </message>
    <message>
        <source>This item changed or is unavailable. Scan again to refresh it.</source>
        <translation>Dieser Eintrag hat sich geändert oder ist nicht verfügbar. Scannen Sie erneut, um ihn zu aktualisieren.</translation>
    </message>
    <message>
        <source>This item could not be shown in the file manager.</source>
        <translation>Dieser Eintrag ließ sich nicht im Dateimanager zeigen.</translation>
    </message>
    <message>
        <source>Analyze a Folder or Drive</source>
        <translation>Ordner oder Laufwerk analysieren</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analysieren</translation>
    </message>
    <message>
        <source>The scan file could not be read: %1.</source>
        <translation>Die Scan-Datei ließ sich nicht lesen: %1.</translation>
    </message>
    <message>
        <source>This is not a disk usage export: it does not start like one (byte %1).</source>
        <translation>Das ist kein Speicherbelegungs-Export: Die Datei beginnt nicht wie einer (Byte %1).</translation>
    </message>
    <message>
        <source>This export uses a format version that cannot be read (byte %1).</source>
        <translation>Dieser Export verwendet eine Formatversion, die sich nicht lesen lässt (Byte %1).</translation>
    </message>
    <message>
        <source>The scan file ends too early, at byte %1: it may be incomplete.</source>
        <translation>Die Scan-Datei endet zu früh, bei Byte %1: Sie ist womöglich unvollständig.</translation>
    </message>
    <message>
        <source>The scan file is damaged at byte %1.</source>
        <translation>Die Scan-Datei ist bei Byte %1 beschädigt.</translation>
    </message>
    <message>
        <source>The scan file holds a name no file can have, at byte %1.</source>
        <translation>Die Scan-Datei enthält bei Byte %1 einen Namen, den keine Datei haben kann.</translation>
    </message>
    <message>
        <source>The scan file holds a size that is negative, fractional or too large, at byte %1.</source>
        <translation>Die Scan-Datei enthält bei Byte %1 eine Größe, die negativ, gebrochen oder zu groß ist.</translation>
    </message>
    <message>
        <source>The scan file nests folders too deeply, at byte %1.</source>
        <translation>Die Scan-Datei verschachtelt bei Byte %1 Ordner zu tief.</translation>
    </message>
</context>
<context>
    <name>StorageMapTexts</name>
    <message numerus="yes">
        <source>%1 items · %2 found</source>
        <comment>items and bytes found so far</comment>
        <translation>
            <numerusform>%1 Eintrag · %2 gefunden</numerusform>
            <numerusform>%1 Einträge · %2 gefunden</numerusform>
        </translation>
    </message>
    <message>
        <source>≥ %1</source>
        <comment>at least this size</comment>
        <translation>≥ %1</translation>
    </message>
    <message>
        <source>At least %1</source>
        <translation>Mindestens %1</translation>
    </message>
    <message>
        <source>Known files · incomplete coverage</source>
        <translation>Bekannte Dateien · unvollständig erfasst</translation>
    </message>
    <message numerus="yes">
        <source>%1 items in this folder</source>
        <translation>
            <numerusform>%1 Eintrag in diesem Ordner</numerusform>
            <numerusform>%1 Einträge in diesem Ordner</numerusform>
        </translation>
    </message>
    <message>
        <source>Largest %1</source>
        <comment>the largest files</comment>
        <translation>Größte %1</translation>
    </message>
    <message>
        <source>%1–%2 of %3</source>
        <comment>a page of list rows</comment>
        <translation>%1–%2 von %3</translation>
    </message>
    <message numerus="yes">
        <source>%1 items</source>
        <translation>
            <numerusform>%1 Eintrag</numerusform>
            <numerusform>%1 Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source>Scan limit reached</source>
        <translation>Scan-Grenze erreicht</translation>
    </message>
    <message>
        <source>Canceled · partial results</source>
        <translation>Abgebrochen · Teilergebnisse</translation>
    </message>
    <message>
        <source>Partial results</source>
        <translation>Teilergebnisse</translation>
    </message>
    <message numerus="yes">
        <source>%1 observations in total</source>
        <translation>
            <numerusform>%1 Beobachtung insgesamt</numerusform>
            <numerusform>%1 Beobachtungen insgesamt</numerusform>
        </translation>
    </message>
    <message>
        <source>Disk map for %1. %2 known. Use the adjacent list to navigate individual items.</source>
        <translation>Speicherplatzkarte für %1. %2 bekannt. Verwenden Sie die Liste daneben, um einzelne Einträge anzusteuern.</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>Unvollständig</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Unverändert</translation>
    </message>
    <message>
        <source>+%1</source>
        <comment>grown by a size</comment>
        <translation>+%1</translation>
    </message>
    <message>
        <source>−%1</source>
        <comment>shrunk by a size</comment>
        <translation>−%1</translation>
    </message>
    <message>
        <source>%1 · limits reached</source>
        <comment>an earlier scan that stopped early</comment>
        <translation>%1 · Grenzen erreicht</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <comment>a scanned folder on a computer</comment>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <comment>a scanned folder at a time</comment>
        <translation>%1 um %2</translation>
    </message>
    <message>
        <source>%1 on %2 at %3</source>
        <comment>a scanned folder on a computer at a time</comment>
        <translation>%1 auf %2 um %3</translation>
    </message>
    <message>
        <source>A scan hit its limits or could not read everything: changes marked Incomplete are not known.</source>
        <translation>Ein Scan hat seine Grenzen erreicht oder nicht alles lesen können: Als „Unvollständig“ markierte Änderungen sind nicht bekannt.</translation>
    </message>
    <message>
        <source>Gone since the earlier scan:</source>
        <translation>Seit dem früheren Scan verschwunden:</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>a gone item and its old size</comment>
        <translation>%1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <comment>gone items not listed</comment>
        <translation>
            <numerusform>und %n weiterer</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StorageScanError</name>
    <message>
        <source>This folder could not be read. Choose an accessible folder or review this app’s access in your desktop&apos;s settings.</source>
        <translation>Dieser Ordner ließ sich nicht lesen. Wählen Sie einen zugänglichen Ordner oder prüfen Sie den Zugriff dieses Programms in den Einstellungen Ihrer Arbeitsumgebung.</translation>
    </message>
    <message>
        <source>This folder is no longer available. Choose it again.</source>
        <translation>Dieser Ordner ist nicht mehr verfügbar. Wählen Sie ihn erneut.</translation>
    </message>
    <message>
        <source>Choose a folder or local volume.</source>
        <translation>Wählen Sie einen Ordner oder einen lokalen Datenträger.</translation>
    </message>
    <message>
        <source>Choose a local folder or connected drive. Network volumes are not scanned.</source>
        <translation>Wählen Sie einen lokalen Ordner oder ein angeschlossenes Laufwerk. Netzwerkdatenträger werden nicht gescannt.</translation>
    </message>
    <message>
        <source>Cloud download protection could not be enabled. Restart the app and try again.</source>
        <translation>Der Schutz vor Cloud-Downloads ließ sich nicht einschalten. Starten Sie das Programm neu und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>TirelAlertTexts</name>
    <message>
        <source>Unnamed process</source>
        <translation>Unbenannter Prozess</translation>
    </message>
    <message numerus="yes">
        <source>%1 has used %2 % CPU for %n minutes</source>
        <translation>
            <numerusform>%1 hat %n Minute lang %2 % CPU beansprucht</numerusform>
            <numerusform>%1 hat %n Minuten lang %2 % CPU beansprucht</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Memory pressure has been critical for %n minutes</source>
        <translation>
            <numerusform>Der Speicherdruck ist seit %n Minute kritisch</numerusform>
            <numerusform>Der Speicherdruck ist seit %n Minuten kritisch</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Memory has been under pressure for %n minutes</source>
        <translation>
            <numerusform>Der Arbeitsspeicher steht seit %n Minute unter Druck</numerusform>
            <numerusform>Der Arbeitsspeicher steht seit %n Minuten unter Druck</numerusform>
        </translation>
    </message>
    <message>
        <source>The startup disk is almost full</source>
        <translation>Der Startdatenträger ist fast voll</translation>
    </message>
    <message numerus="yes">
        <source>The computer has been critically hot for %n minutes</source>
        <translation>
            <numerusform>Der Rechner ist seit %n Minute kritisch heiß</numerusform>
            <numerusform>Der Rechner ist seit %n Minuten kritisch heiß</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The computer has been running hot for %n minutes</source>
        <translation>
            <numerusform>Der Rechner läuft seit %n Minute heiß</numerusform>
            <numerusform>Der Rechner läuft seit %n Minuten heiß</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 has grown by %2 in %n minutes</source>
        <translation>
            <numerusform>%1 ist in %n Minute um %2 gewachsen</numerusform>
            <numerusform>%1 ist in %n Minuten um %2 gewachsen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is using %2 of memory</source>
        <translation>%1 belegt %2 Arbeitsspeicher</translation>
    </message>
    <message>
        <source>The battery is at %1 %</source>
        <translation>Der Akku ist bei %1 %</translation>
    </message>
    <message>
        <source>Process %1. 100 % is one full core.</source>
        <translation>Prozess %1. 100 % entsprechen einem ganzen Kern.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>No process stands out.</source>
        <translation>Kein Prozess sticht hervor.</translation>
    </message>
    <message>
        <source>The largest processes: %1.</source>
        <translation>Die größten Prozesse: %1.</translation>
    </message>
    <message>
        <source>%1 free (%2 %). The disk map shows what takes the space.</source>
        <translation>%1 frei (%2 %). Die Speicherplatzkarte zeigt, was den Platz belegt.</translation>
    </message>
    <message>
        <source>%1 uses the most CPU: %2 %.</source>
        <translation>%1 beansprucht am meisten CPU: %2 %.</translation>
    </message>
    <message>
        <source>Process %1.</source>
        <translation>Prozess %1.</translation>
    </message>
    <message numerus="yes">
        <source>About %n minutes left. Connect the computer to power.</source>
        <translation>
            <numerusform>Noch etwa %n Minute. Schließen Sie den Rechner an den Strom an.</numerusform>
            <numerusform>Noch etwa %n Minuten. Schließen Sie den Rechner an den Strom an.</numerusform>
        </translation>
    </message>
    <message>
        <source>Connect the computer to power.</source>
        <translation>Schließen Sie den Rechner an den Strom an.</translation>
    </message>
    <message>
        <source>Open Disk Map…</source>
        <translation>Speicherplatzkarte öffnen …</translation>
    </message>
    <message>
        <source>A process uses a lot of CPU</source>
        <translation>Ein Prozess beansprucht viel CPU</translation>
    </message>
    <message>
        <source>Memory is under pressure</source>
        <translation>Der Arbeitsspeicher steht unter Druck</translation>
    </message>
    <message>
        <source>The startup disk is filling up</source>
        <translation>Der Startdatenträger läuft voll</translation>
    </message>
    <message>
        <source>The computer runs hot</source>
        <translation>Der Rechner läuft heiß</translation>
    </message>
    <message>
        <source>A process uses or gains a lot of memory</source>
        <translation>Ein Prozess belegt viel Arbeitsspeicher oder wächst stark</translation>
    </message>
    <message>
        <source>The battery runs low</source>
        <translation>Der Akku wird schwach</translation>
    </message>
</context>
<context>
    <name>TirelCardRules</name>
    <message>
        <source>Fully charged</source>
        <translation>Vollständig geladen</translation>
    </message>
    <message>
        <source>Charging</source>
        <translation>Wird geladen</translation>
    </message>
    <message>
        <source>Not charging</source>
        <translation>Wird nicht geladen</translation>
    </message>
    <message>
        <source>Local time</source>
        <translation>Ortszeit</translation>
    </message>
    <message>
        <source>Your apps</source>
        <translation>Ihre Programme</translation>
    </message>
    <message>
        <source>Across all logical cores</source>
        <translation>Über alle logischen Kerne</translation>
    </message>
    <message>
        <source>Pressure: %1</source>
        <translation>Speicherdruck: %1</translation>
    </message>
    <message>
        <source>↓ Download · ↑ %1</source>
        <translation>↓ Download · ↑ %1</translation>
    </message>
    <message>
        <source>Available on startup volume</source>
        <translation>Verfügbarer Platz</translation>
    </message>
    <message>
        <source>Highest observed CPU · Open ranking</source>
        <translation>Höchste CPU · Rangliste</translation>
    </message>
    <message>
        <source>Power source unavailable</source>
        <translation>Stromquelle nicht verfügbar</translation>
    </message>
    <message>
        <source>Device utilization unavailable</source>
        <translation>Geräteauslastung nicht verfügbar</translation>
    </message>
    <message>
        <source>Installed apps and launch controls</source>
        <translation>Installierte Programme und Startsteuerung</translation>
    </message>
    <message>
        <source>User %1, system %2. Across all logical cores.</source>
        <translation>Benutzer %1, System %2. Über alle logischen Kerne.</translation>
    </message>
    <message>
        <source>Active %1, wired %2, compressed %3, other or free %4. Physical %5. Pressure %6. Swap used %7.</source>
        <translation>Aktiv %1, fest zugeordnet %2, komprimiert %3, sonstiges oder frei %4. Physisch %5. Speicherdruck %6. Belegter Auslagerungsspeicher %7.</translation>
    </message>
    <message>
        <source>Download %1, upload %2.</source>
        <translation>Download %1, Upload %2.</translation>
    </message>
    <message>
        <source>Free %1, capacity %2.</source>
        <translation>Frei %1, Kapazität %2.</translation>
    </message>
    <message>
        <source>%1, CPU %2, resident memory %3</source>
        <translation>%1, CPU %2, residenter Speicher %3</translation>
    </message>
    <message>
        <source>%1. CPU 100% is one logical core.</source>
        <extracomment>%1 lists the busiest processes, separated by semicolons.</extracomment>
        <translation>%1. CPU 100 % entspricht einem logischen Kern.</translation>
    </message>
    <message>
        <source>Source %1. Maximum capacity %2. Condition %3.</source>
        <translation>Stromquelle %1. Maximale Kapazität %2. Zustand %3.</translation>
    </message>
</context>
<context>
    <name>TirelChartAccessibility</name>
    <message>
        <source>Time</source>
        <comment>a chart axis</comment>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <comment>a series, a time and its value</comment>
        <translation>%1, %2, %3</translation>
    </message>
</context>
<context>
    <name>TirelChartDescriptor</name>
    <message numerus="yes">
        <source>%n readings</source>
        <translation>
            <numerusform>%n Messwert</numerusform>
            <numerusform>%n Messwerte</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 from %2 to %3.</source>
        <comment>a chart axis and its range</comment>
        <translation>%1 von %2 bis %3.</translation>
    </message>
    <message>
        <source>No readings.</source>
        <translation>Keine Messwerte.</translation>
    </message>
    <message>
        <source>%1: %2, first %3, latest %4.</source>
        <comment>a series, its count of readings, its first and latest reading</comment>
        <translation>%1: %2, erster %3, letzter %4.</translation>
    </message>
    <message>
        <source>%1: %2, latest %3.</source>
        <comment>a series, its count of readings and its latest reading</comment>
        <translation>%1: %2, letzter %3.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <comment>a series and its count of readings</comment>
        <translation>%1: %2.</translation>
    </message>
</context>
<context>
    <name>TirelChartTexts</name>
    <message>
        <source>unavailable</source>
        <comment>an observed value</comment>
        <translation>nicht verfügbar</translation>
    </message>
    <message>
        <source>%1. Scale %2. Observed minimum %3, maximum %4</source>
        <comment>a chart, its scale and its observed range</comment>
        <translation>%1. Skala %2. Beobachtetes Minimum %3, Maximum %4</translation>
    </message>
</context>
<context>
    <name>TirelClockNames</name>
    <message>
        <source>Los Angeles</source>
        <translation>Los Angeles</translation>
    </message>
    <message>
        <source>New York</source>
        <translation>New York</translation>
    </message>
    <message>
        <source>Sao Paulo</source>
        <translation>São Paulo</translation>
    </message>
    <message>
        <source>London</source>
        <translation>London</translation>
    </message>
    <message>
        <source>Paris</source>
        <translation>Paris</translation>
    </message>
    <message>
        <source>Dubai</source>
        <translation>Dubai</translation>
    </message>
    <message>
        <source>Kolkata</source>
        <translation>Kalkutta</translation>
    </message>
    <message>
        <source>Singapore</source>
        <translation>Singapur</translation>
    </message>
    <message>
        <source>Tokyo</source>
        <translation>Tokio</translation>
    </message>
    <message>
        <source>Sydney</source>
        <translation>Sydney</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A time zone&apos;s name as the locale calls it, then its id, such as &quot;Japan Standard Time (Asia/Tokyo)&quot;</extracomment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>TirelCommandLine</name>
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
    <message>
        <source>Usage: quarno-tirel [OPTION]
       quarno-tirel --export-history [--since SPAN] &gt; history.csv

%1 is a system monitor in the system tray: live readings of the
machine, a dashboard window, a slide-in overlay and a disk map. Started while
it already runs, it brings the running copy&apos;s dashboard forward.

Options:
  -h, --help       Show this help and exit.
  -v, --version    Show the version and exit.
  --export-history [--since SPAN]
                   Write the history kept on this computer as CSV to
                   standard output and exit: one row per minute, or per
                   15 minutes where only those are kept. SPAN such as
                   90m, 24h or 7d; everything kept without it.

Qt&apos;s own options, such as -platform, are passed on to Qt.
The manual page (man quarno-tirel) names the files the app keeps.
</source>
        <translation>Aufruf: quarno-tirel [OPTION]
       quarno-tirel --export-history [--since ZEITRAUM] &gt; verlauf.csv

%1 ist eine Systemüberwachung im Infobereich: aktuelle Messwerte des
Rechners, ein Übersichtsfenster, eine einblendbare Leiste und eine
Speicherplatzkarte. Wird das Programm gestartet, während es schon läuft,
holt es die Übersicht der laufenden Instanz nach vorn.

Optionen:
  -h, --help       Diese Hilfe anzeigen und beenden.
  -v, --version    Die Version anzeigen und beenden.
  --export-history [--since ZEITRAUM]
                   Den auf diesem Rechner aufbewahrten Verlauf als CSV auf
                   die Standardausgabe schreiben und beenden: eine Zeile je
                   Minute, oder je 15 Minuten, wo nur diese aufbewahrt sind.
                   ZEITRAUM etwa 90m, 24h oder 7d; ohne ihn alles Aufbewahrte.

Qts eigene Optionen wie -platform werden an Qt weitergegeben.
Die Handbuchseite (man quarno-tirel) nennt die Dateien, die das Programm anlegt.
</translation>
    </message>
</context>
<context>
    <name>TirelCorner</name>
    <message>
        <source>Top left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Unten rechts</translation>
    </message>
</context>
<context>
    <name>TirelCornerModifier</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
</context>
<context>
    <name>TirelHistoryCommand</name>
    <message>
        <source>quarno-tirel: --since takes a span such as 90m, 24h or 7d
</source>
        <translation>quarno-tirel: --since erwartet einen Zeitraum wie 90m, 24h oder 7d
</translation>
    </message>
    <message>
        <source>quarno-tirel: --export-history takes only --since SPAN
</source>
        <translation>quarno-tirel: --export-history erlaubt nur --since ZEITRAUM
</translation>
    </message>
    <message>
        <source>quarno-tirel: the history file %1 cannot be read
</source>
        <translation>quarno-tirel: Die Verlaufsdatei %1 kann nicht gelesen werden
</translation>
    </message>
    <message>
        <source>quarno-tirel: the history could not be written
</source>
        <translation>quarno-tirel: Der Verlauf konnte nicht geschrieben werden
</translation>
    </message>
</context>
<context>
    <name>TirelLongWindows</name>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>24 hours</source>
        <translation>24 Stunden</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 Tage</translation>
    </message>
</context>
<context>
    <name>TirelModule</name>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Startup disk</source>
        <translation>Startdatenträger</translation>
    </message>
    <message>
        <source>Processes</source>
        <translation>Prozesse</translation>
    </message>
    <message>
        <source>Battery &amp; power</source>
        <translation>Akku &amp; Energie</translation>
    </message>
    <message>
        <source>Clocks</source>
        <translation>Uhren</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>Quarno apps</source>
        <translation>Quarno-Programme</translation>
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
    <name>TirelReadings</name>
    <message>
        <source>Unavailable</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>AC Power</source>
        <translation>Netzbetrieb</translation>
    </message>
    <message>
        <source>Battery Power</source>
        <translation>Akkubetrieb</translation>
    </message>
    <message>
        <source>UPS Power</source>
        <translation>USV-Betrieb</translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>memory pressure</comment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Warning</source>
        <comment>memory pressure</comment>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Critical</source>
        <comment>memory pressure</comment>
        <translation>Kritisch</translation>
    </message>
    <message>
        <source>Nominal</source>
        <comment>thermal state</comment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Fair</source>
        <comment>thermal state</comment>
        <translation>Erhöht</translation>
    </message>
    <message>
        <source>Serious</source>
        <comment>thermal state</comment>
        <translation>Bedenklich</translation>
    </message>
    <message>
        <source>Critical</source>
        <comment>thermal state</comment>
        <translation>Kritisch</translation>
    </message>
    <message>
        <source>Unknown</source>
        <comment>battery condition</comment>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Good</source>
        <comment>battery condition</comment>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Overheat</source>
        <comment>battery condition</comment>
        <translation>Überhitzt</translation>
    </message>
    <message>
        <source>Dead</source>
        <comment>battery condition</comment>
        <translation>Defekt</translation>
    </message>
    <message>
        <source>Over voltage</source>
        <comment>battery condition</comment>
        <translation>Überspannung</translation>
    </message>
    <message>
        <source>Unspecified failure</source>
        <comment>battery condition</comment>
        <translation>Unbestimmter Fehler</translation>
    </message>
    <message>
        <source>Cold</source>
        <comment>battery condition</comment>
        <translation>Kalt</translation>
    </message>
    <message>
        <source>Watchdog timer expire</source>
        <comment>battery condition</comment>
        <translation>Watchdog-Zeitgeber abgelaufen</translation>
    </message>
    <message>
        <source>Safety timer expire</source>
        <comment>battery condition</comment>
        <translation>Sicherheitszeitgeber abgelaufen</translation>
    </message>
    <message>
        <source>Over current</source>
        <comment>battery condition</comment>
        <translation>Überstrom</translation>
    </message>
    <message>
        <source>Calibration required</source>
        <comment>battery condition</comment>
        <translation>Kalibrierung erforderlich</translation>
    </message>
    <message>
        <source>Warm</source>
        <comment>battery condition</comment>
        <translation>Warm</translation>
    </message>
    <message>
        <source>Cool</source>
        <comment>battery condition</comment>
        <translation>Kühl</translation>
    </message>
    <message>
        <source>Hot</source>
        <comment>battery condition</comment>
        <translation>Heiß</translation>
    </message>
    <message>
        <source>No battery</source>
        <comment>battery condition</comment>
        <translation>Kein Akku</translation>
    </message>
    <message>
        <source>Performance</source>
        <comment>CPU cores</comment>
        <translation>Leistungskerne</translation>
    </message>
    <message>
        <source>Efficiency</source>
        <comment>CPU cores</comment>
        <translation>Effizienzkerne</translation>
    </message>
</context>
<context>
    <name>TirelSectionRules</name>
    <message>
        <source>%1d %2h %3m</source>
        <comment>days, hours and minutes of uptime</comment>
        <translation>%1 T %2 Std. %3 Min.</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <comment>hours and minutes</comment>
        <translation>%1 Std. %2 Min.</translation>
    </message>
    <message>
        <source>No process traffic observed</source>
        <translation>Kein Datenverkehr von Prozessen beobachtet</translation>
    </message>
    <message>
        <source>Traffic samples unavailable</source>
        <translation>Messwerte des Datenverkehrs nicht verfügbar</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Estimated until full</source>
        <translation>Geschätzt bis voll</translation>
    </message>
    <message>
        <source>Estimated remaining</source>
        <translation>Geschätzte Restlaufzeit</translation>
    </message>
    <message>
        <source>Time estimate</source>
        <translation>Zeitschätzung</translation>
    </message>
    <message>
        <source>On</source>
        <comment>a mode is on</comment>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>a mode is off</comment>
        <translation>Aus</translation>
    </message>
    <message>
        <source>ddd, MMM d · HH:mm</source>
        <comment>a date format of QLocale: weekday, month, day and time</comment>
        <translation>ddd, d. MMM · HH:mm</translation>
    </message>
    <message>
        <source>Local · %1</source>
        <comment>the local time zone</comment>
        <translation>Lokal · %1</translation>
    </message>
    <message>
        <source>%1 · PID %2</source>
        <comment>a process and its id</comment>
        <translation>%1 · PID %2</translation>
    </message>
</context>
<context>
    <name>UpdateArchive</name>
    <message>
        <source>The update could not be read: it is damaged or incomplete.</source>
        <translation>Die Aktualisierung ließ sich nicht lesen: Sie ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>The update is not in the format this app installs.</source>
        <translation>Die Aktualisierung hat nicht das Format, das dieses Programm installiert.</translation>
    </message>
    <message>
        <source>The update holds a file that would be placed outside the app&apos;s folder.</source>
        <translation>Die Aktualisierung enthält eine Datei, die außerhalb des Programmordners abgelegt würde.</translation>
    </message>
    <message>
        <source>The update holds a link that leaves the app&apos;s folder.</source>
        <translation>Die Aktualisierung enthält eine Verknüpfung, die aus dem Programmordner hinausführt.</translation>
    </message>
    <message>
        <source>The update holds a link to something that does not exist.</source>
        <translation>Die Aktualisierung enthält eine Verknüpfung auf etwas, das es nicht gibt.</translation>
    </message>
    <message>
        <source>The update holds links that lead round in a loop.</source>
        <translation>Die Aktualisierung enthält Verknüpfungen, die im Kreis führen.</translation>
    </message>
    <message>
        <source>The update holds a file that would be written through a link.</source>
        <translation>Die Aktualisierung enthält eine Datei, die über eine Verknüpfung geschrieben würde.</translation>
    </message>
    <message>
        <source>The update holds a hard link, which updates may not contain.</source>
        <translation>Die Aktualisierung enthält einen harten Link, den Aktualisierungen nicht enthalten dürfen.</translation>
    </message>
    <message>
        <source>The update holds a file that would run with other rights than yours.</source>
        <translation>Die Aktualisierung enthält eine Datei, die mit anderen Rechten als Ihren laufen würde.</translation>
    </message>
    <message>
        <source>The update holds a device or another special file.</source>
        <translation>Die Aktualisierung enthält ein Gerät oder eine andere Spezialdatei.</translation>
    </message>
    <message>
        <source>The update holds a sparse file, which updates may not contain.</source>
        <translation>Die Aktualisierung enthält eine Datei mit Lücken (Sparse-Datei), die Aktualisierungen nicht enthalten dürfen.</translation>
    </message>
    <message>
        <source>The update holds more files than an update may.</source>
        <translation>Die Aktualisierung enthält mehr Dateien, als eine Aktualisierung darf.</translation>
    </message>
    <message>
        <source>The update would take more space than an update may.</source>
        <translation>Die Aktualisierung würde mehr Platz belegen, als eine Aktualisierung darf.</translation>
    </message>
    <message>
        <source>The update is empty.</source>
        <translation>Die Aktualisierung ist leer.</translation>
    </message>
    <message>
        <source>The update could not be unpacked: the disk may be full.</source>
        <translation>Die Aktualisierung ließ sich nicht entpacken: Der Datenträger ist womöglich voll.</translation>
    </message>
    <message>
        <source>The update was cancelled.</source>
        <translation>Die Aktualisierung wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>UpdateInstaller</name>
    <message>
        <source>The app&apos;s folder could not be found.</source>
        <translation>Der Ordner des Programms wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The app is installed by the system; its package manager updates it.</source>
        <translation>Das Programm wurde vom System installiert; seine Paketverwaltung aktualisiert es.</translation>
    </message>
    <message>
        <source>The app&apos;s folder is read-only for this user.</source>
        <translation>Der Ordner des Programms ist für diesen Benutzer schreibgeschützt.</translation>
    </message>
</context>
<context>
    <name>quarno::AppDistributionSettings</name>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>Applies only to this app. Recording does not start automatically.</source>
        <translation>Gilt nur für dieses Programm. Die Aufzeichnung beginnt nicht von selbst.</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Automatisch nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Download updates automatically</source>
        <translation>Aktualisierungen automatisch herunterladen</translation>
    </message>
    <message>
        <source>Installation waits until active work finishes. You can keep automatic checks off and update manually.</source>
        <translation>Die Installation wartet, bis laufende Arbeit beendet ist. Sie können die automatische Suche ausgeschaltet lassen und von Hand aktualisieren.</translation>
    </message>
</context>
<context>
    <name>quarno::AppUpdates</name>
    <message>
        <source>Update Settings</source>
        <translation>Aktualisierungseinstellungen</translation>
    </message>
    <message>
        <source>Updates are not published for this build yet.</source>
        <translation>Für diese Version werden noch keine Aktualisierungen veröffentlicht.</translation>
    </message>
    <message>
        <source>Updates are disabled in review builds.</source>
        <translation>In Testversionen sind Aktualisierungen ausgeschaltet.</translation>
    </message>
    <message>
        <source>This copy is updated by the system&apos;s package manager, not by the app.</source>
        <translation>Diese Installation wird von der Paketverwaltung des Systems aktualisiert, nicht vom Programm.</translation>
    </message>
    <message>
        <source>Updates use the internet. App content is never included in update checks.</source>
        <translation>Aktualisierungen nutzen das Internet. Inhalte des Programms werden bei der Suche nie mitgesendet.</translation>
    </message>
    <message>
        <source>Updates could not start: %1</source>
        <extracomment>%1 why the updater could not start</extracomment>
        <translation>Aktualisierungen konnten nicht starten: %1</translation>
    </message>
    <message>
        <source>You&apos;re up to date.</source>
        <translation>Sie sind auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Update installation postponed. You can check again when ready.</source>
        <translation>Die Installation der Aktualisierung wurde verschoben. Sie können erneut suchen, wenn es Ihnen passt.</translation>
    </message>
    <message>
        <source>The update was not installed. You can check for updates again.</source>
        <translation>Die Aktualisierung wurde nicht installiert. Sie können erneut nach Aktualisierungen suchen.</translation>
    </message>
    <message>
        <source>Update ready. Waiting for active work to finish.</source>
        <translation>Aktualisierung bereit. Es wird gewartet, bis laufende Arbeit beendet ist.</translation>
    </message>
    <message>
        <source>Update ready. Waiting for open terminal and SSH sessions to close. An open connection may be idle.</source>
        <translation>Aktualisierung bereit. Es wird gewartet, bis offene Terminal- und SSH-Sitzungen geschlossen sind. Eine offene Verbindung kann untätig sein.</translation>
    </message>
    <message>
        <source>Installing update…</source>
        <translation>Aktualisierung wird installiert …</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Aktualisierungen suchen …</translation>
    </message>
    <message>
        <source>Update Settings…</source>
        <translation>Aktualisierungseinstellungen …</translation>
    </message>
    <message>
        <source>Close Sessions and Update…</source>
        <translation>Sitzungen schließen und aktualisieren …</translation>
    </message>
</context>
<context>
    <name>quarno::AppearanceMenu</name>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Change the appearance of this app only</source>
        <translation>Nur das Erscheinungsbild dieses Programms ändern</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
</context>
<context>
    <name>quarno::AppearancePicker</name>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
</context>
<context>
    <name>quarno::AudioMenuBarLabel</name>
    <message>
        <source>Quarno %1, microphone muted</source>
        <extracomment>%1 the name of a speech app</extracomment>
        <translation>Quarno %1, Mikrofon stummgeschaltet</translation>
    </message>
    <message>
        <source>Quarno %1, active</source>
        <extracomment>%1 the name of a speech app</extracomment>
        <translation>Quarno %1, aktiv</translation>
    </message>
    <message>
        <source>Quarno %1, idle</source>
        <extracomment>%1 the name of a speech app</extracomment>
        <translation>Quarno %1, untätig</translation>
    </message>
</context>
<context>
    <name>quarno::BetaSupportView</name>
    <message>
        <source>Report type</source>
        <translation>Art der Meldung</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Rückmeldung</translation>
    </message>
    <message>
        <source>Bug report</source>
        <translation>Fehlerbericht</translation>
    </message>
    <message>
        <source>Report type: Feedback</source>
        <translation>Art der Meldung: Rückmeldung</translation>
    </message>
    <message>
        <source>Report type: Bug report</source>
        <translation>Art der Meldung: Fehlerbericht</translation>
    </message>
    <message>
        <source>Your message</source>
        <translation>Ihre Nachricht</translation>
    </message>
    <message>
        <source>App details included</source>
        <translation>Programmangaben werden mitgesendet</translation>
    </message>
    <message>
        <source>Only your message and app details are sent. No screenshots, logs or usage identifier are attached.</source>
        <translation>Gesendet werden nur Ihre Nachricht und die Programmangaben. Bildschirmfotos, Protokolle oder die Nutzungskennung werden nicht angehängt.</translation>
    </message>
    <message>
        <source>Copy report</source>
        <translation>Meldung kopieren</translation>
    </message>
    <message>
        <source>%1/2000 characters</source>
        <extracomment>%1 the characters typed so far</extracomment>
        <translation>%1/2000 Zeichen</translation>
    </message>
    <message>
        <source>What happened, and what did you expect?</source>
        <translation>Was ist passiert, und was haben Sie erwartet?</translation>
    </message>
    <message>
        <source>What would make this app better?</source>
        <translation>Was würde dieses Programm besser machen?</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Wird gesendet …</translation>
    </message>
    <message>
        <source>Send report</source>
        <translation>Meldung senden</translation>
    </message>
    <message>
        <source>Report sent. Thank you.</source>
        <translation>Meldung gesendet. Vielen Dank.</translation>
    </message>
    <message>
        <source>Delivery could not be confirmed. Your message is preserved; retrying may duplicate a report.</source>
        <translation>Die Zustellung ließ sich nicht bestätigen. Ihre Nachricht bleibt erhalten; ein erneuter Versuch kann die Meldung doppelt senden.</translation>
    </message>
    <message>
        <source>Copied.</source>
        <translation>Kopiert.</translation>
    </message>
    <message>
        <source>Online reporting is not configured in this build. You can copy your report.</source>
        <translation>Das Online-Senden von Meldungen ist in dieser Version nicht eingerichtet. Sie können Ihre Meldung kopieren.</translation>
    </message>
</context>
<context>
    <name>quarno::BetaSupportWindow</name>
    <message>
        <source>Feedback</source>
        <translation>Rückmeldung</translation>
    </message>
</context>
<context>
    <name>quarno::FeedbackMenuItems</name>
    <message>
        <source>Send feedback…</source>
        <translation>Rückmeldung senden …</translation>
    </message>
    <message>
        <source>Report a bug…</source>
        <translation>Fehler melden …</translation>
    </message>
</context>
<context>
    <name>quarno::LaunchAtLoginController</name>
    <message>
        <source>Could not change launch at login: %1</source>
        <translation>„Bei der Anmeldung starten“ ließ sich nicht ändern: %1</translation>
    </message>
    <message>
        <source>Launch at login is unavailable in review builds.</source>
        <translation>„Bei der Anmeldung starten“ ist in Testversionen nicht verfügbar.</translation>
    </message>
    <message>
        <source>Install this app and reopen it to enable launch at login.</source>
        <translation>Installieren Sie dieses Programm und öffnen Sie es erneut, um „Bei der Anmeldung starten“ einzuschalten.</translation>
    </message>
</context>
<context>
    <name>quarno::LaunchAtLoginSettings</name>
    <message>
        <source>Startup</source>
        <translation>Systemstart</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Open this app automatically when you log in to your computer</source>
        <translation>Dieses Programm automatisch öffnen, wenn Sie sich an Ihrem Rechner anmelden</translation>
    </message>
    <message>
        <source>Open Startup Applications Settings</source>
        <translation>Einstellungen für Startprogramme öffnen</translation>
    </message>
    <message>
        <source>Updating startup preference…</source>
        <translation>Starteinstellung wird geändert …</translation>
    </message>
    <message>
        <source>Approval is needed in your desktop&apos;s settings before this app can launch at login.</source>
        <translation>Dieses Programm muss in den Einstellungen Ihrer Arbeitsumgebung zugelassen werden, bevor es bei der Anmeldung starten kann.</translation>
    </message>
</context>
<context>
    <name>quarno::MicrophoneController</name>
    <message>
        <source>The microphone change did not stay applied. %1 is running and may override it. Quit %1 to let Quarno control mute, or use %1 instead.</source>
        <extracomment>%1 the name of another program that controls the microphone</extracomment>
        <translation>Die Änderung am Mikrofon blieb nicht bestehen. %1 läuft und überschreibt sie womöglich. Beenden Sie %1, damit Quarno die Stummschaltung steuern kann, oder verwenden Sie stattdessen %1.</translation>
    </message>
    <message>
        <source>Confirming microphone change…</source>
        <translation>Änderung am Mikrofon wird bestätigt …</translation>
    </message>
    <message>
        <source>No default microphone</source>
        <translation>Kein Standardmikrofon</translation>
    </message>
    <message>
        <source>Default microphone unavailable</source>
        <translation>Standardmikrofon nicht verfügbar</translation>
    </message>
    <message>
        <source>Default microphone</source>
        <translation>Standardmikrofon</translation>
    </message>
    <message>
        <source>This microphone does not support device mute</source>
        <translation>Dieses Mikrofon lässt sich am Gerät nicht stummschalten</translation>
    </message>
    <message>
        <source>Could not read microphone mute state</source>
        <translation>Die Stummschaltung des Mikrofons ließ sich nicht lesen</translation>
    </message>
    <message>
        <source>Microphone mute cannot be controlled on this device</source>
        <translation>Die Stummschaltung lässt sich auf diesem Gerät nicht steuern</translation>
    </message>
    <message>
        <source>Default microphone muted</source>
        <translation>Standardmikrofon stummgeschaltet</translation>
    </message>
    <message>
        <source>Default microphone unmuted</source>
        <translation>Standardmikrofon eingeschaltet</translation>
    </message>
    <message>
        <source>Default microphone changed</source>
        <translation>Standardmikrofon geändert</translation>
    </message>
    <message>
        <source>Checking the new microphone…</source>
        <translation>Das neue Mikrofon wird geprüft …</translation>
    </message>
    <message>
        <source>Default microphone changed. Try again.</source>
        <translation>Das Standardmikrofon hat sich geändert. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Could not change microphone mute</source>
        <translation>Die Stummschaltung des Mikrofons ließ sich nicht ändern</translation>
    </message>
    <message>
        <source>Checking default microphone…</source>
        <translation>Standardmikrofon wird geprüft …</translation>
    </message>
</context>
<context>
    <name>quarno::ParakeetOnboarding</name>
    <message>
        <source>Welcome to Quarno %1</source>
        <translation>Willkommen bei Quarno %1</translation>
    </message>
    <message>
        <source>Parakeet is already on this computer.</source>
        <translation>Parakeet ist schon auf diesem Rechner.</translation>
    </message>
    <message>
        <source>Set up private transcription.</source>
        <translation>Private Transkription einrichten.</translation>
    </message>
    <message>
        <source>Quarno %1 and %2 share the same speech model. You can use it here without downloading another copy.</source>
        <extracomment>%1 and %2 the names of two speech apps</extracomment>
        <translation>Quarno %1 und %2 teilen sich dasselbe Sprachmodell. Sie können es hier verwenden, ohne eine weitere Kopie herunterzuladen.</translation>
    </message>
    <message>
        <source>Download Parakeet once to turn speech into text on your computer. Quarno %1 and %2 will both use it. Audio stays on this computer.</source>
        <extracomment>%1 and %2 the names of two speech apps</extracomment>
        <translation>Laden Sie Parakeet einmal herunter, um auf Ihrem Rechner Sprache in Text umzuwandeln. Quarno %1 und %2 verwenden es beide. Tonaufnahmen bleiben auf diesem Rechner.</translation>
    </message>
    <message>
        <source>Preparing Parakeet…</source>
        <translation>Parakeet wird vorbereitet …</translation>
    </message>
    <message>
        <source>Internet is needed for the initial download. You can explore the app first and set up transcription later.</source>
        <translation>Für das erste Herunterladen ist eine Internetverbindung nötig. Sie können das Programm zuerst erkunden und die Transkription später einrichten.</translation>
    </message>
    <message>
        <source>Set up later</source>
        <translation>Später einrichten</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Try download again</source>
        <translation>Erneut herunterladen</translation>
    </message>
    <message>
        <source>Download Parakeet</source>
        <translation>Parakeet herunterladen</translation>
    </message>
</context>
<context>
    <name>quarno::PortalGlobalHotKey</name>
    <message>
        <source>Show or hide the Tirel overlay</source>
        <translation>Die Tirel-Leiste ein- oder ausblenden</translation>
    </message>
</context>
<context>
    <name>quarno::PrivacyDetailsPopover</name>
    <message>
        <source>Usage statistics and approximate city are enabled by default. Your choices are saved independently in each app and preserved across updates.</source>
        <translation>Nutzungsstatistik und ungefähre Stadt sind anfangs eingeschaltet. Ihre Wahl wird in jedem Programm einzeln gespeichert und bleibt bei Aktualisierungen erhalten.</translation>
    </message>
    <message>
        <source>Usage includes feature names, app and system versions, architecture, memory class and a random installation identifier. No account, files, audio, text, clipboard or terminal content is collected. Turning it off clears pending events and resets the identifier.</source>
        <translation>Die Nutzungsstatistik enthält Namen von Funktionen, Programm- und Systemversionen, Architektur, Speicherklasse und eine zufällige Installationskennung. Konten, Dateien, Tonaufnahmen, Texte, Inhalte der Zwischenablage oder des Terminals werden nicht erfasst. Ausschalten verwirft noch nicht gesendete Ereignisse und setzt die Kennung zurück.</translation>
    </message>
    <message>
        <source>City and country are estimated from the network connection, without GPS. Reports are sent only when you choose Send and do not include the installation identifier or city.</source>
        <translation>Stadt und Land werden aus der Netzwerkverbindung geschätzt, ohne GPS. Meldungen werden nur gesendet, wenn Sie „Senden“ wählen, und enthalten weder die Installationskennung noch die Stadt.</translation>
    </message>
    <message>
        <source>Usage &amp; privacy</source>
        <translation>Nutzung und Datenschutz</translation>
    </message>
    <message>
        <source>Privacy policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
</context>
<context>
    <name>quarno::QuarnoAppRow</name>
    <message>
        <source>Opening…</source>
        <translation>Wird geöffnet …</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open %1</source>
        <comment>an app</comment>
        <translation>%1 öffnen</translation>
    </message>
</context>
<context>
    <name>quarno::QuarnoIntegrationView</name>
    <message>
        <source>On this computer</source>
        <translation>Auf diesem Rechner</translation>
    </message>
    <message>
        <source>App availability only. Live recording and session activity are not shared yet.</source>
        <translation>Nur die Verfügbarkeit der Apps. Live-Aufnahmen und Sitzungsaktivität werden noch nicht geteilt.</translation>
    </message>
    <message>
        <source>Could not open %1. Check that the app is still available.</source>
        <translation>%1 ließ sich nicht öffnen. Prüfen Sie, ob die App noch verfügbar ist.</translation>
    </message>
</context>
<context>
    <name>quarno::SoftwareUpdater</name>
    <message>
        <source>The new version did not start, so the previous version was put back.</source>
        <translation>Die neue Version ist nicht gestartet, deshalb wurde die vorige Version wiederhergestellt.</translation>
    </message>
    <message>
        <source>The update feed or its signing key is not configured.</source>
        <translation>Die Aktualisierungsquelle oder ihr Signaturschlüssel ist nicht eingerichtet.</translation>
    </message>
    <message>
        <source>The update signing key is not a valid Ed25519 key.</source>
        <translation>Der Signaturschlüssel für Aktualisierungen ist kein gültiger Ed25519-Schlüssel.</translation>
    </message>
    <message>
        <source>The app&apos;s version information is missing.</source>
        <translation>Die Versionsangaben des Programms fehlen.</translation>
    </message>
    <message>
        <source>The folder for downloaded updates could not be made.</source>
        <translation>Der Ordner für heruntergeladene Aktualisierungen ließ sich nicht anlegen.</translation>
    </message>
</context>
<context>
    <name>quarno::StandardUpdaterController</name>
    <message>
        <source>The app</source>
        <translation>Das Programm</translation>
    </message>
</context>
<context>
    <name>quarno::StorageExplorer</name>
    <message>
        <source>Scan files</source>
        <translation>Scan-Dateien</translation>
    </message>
    <message>
        <source>Open Scan File…</source>
        <translation>Scan-Datei öffnen …</translation>
    </message>
    <message>
        <source>Export Scan…</source>
        <translation>Scan exportieren …</translation>
    </message>
    <message>
        <source>Reading the scan file…</source>
        <translation>Die Scan-Datei wird gelesen …</translation>
    </message>
    <message>
        <source>Click a colored area or double-click a folder in the list to look inside. Use the path above the map to go back.</source>
        <translation>Klicken Sie auf eine farbige Fläche oder doppelklicken Sie auf einen Ordner in der Liste, um hineinzusehen. Über den Pfad oberhalb der Karte gelangen Sie zurück.</translation>
    </message>
    <message>
        <source>Size counts file bytes. On disk counts allocated file blocks. Hard links are counted once; app packages stay together. Links and other mounted volumes are not followed, and cloud files are not downloaded.</source>
        <translation>„Größe“ zählt die Bytes der Dateien, „Belegt“ die zugewiesenen Dateiblöcke. Harte Links werden einmal gezählt; App-Pakete bleiben zusammen. Links und andere eingehängte Datenträger werden nicht verfolgt, Cloud-Dateien nicht heruntergeladen.</translation>
    </message>
    <message>
        <source>This dated scan can miss inaccessible or changing files. Its totals may differ from your drive’s used space: system data, snapshots and the file system’s shared blocks are not a reclaimable-space estimate.</source>
        <translation>Dieser datierte Scan kann unzugängliche oder sich ändernde Dateien verpassen. Seine Summen können vom belegten Platz Ihres Laufwerks abweichen: Systemdaten, Schnappschüsse und gemeinsame Blöcke des Dateisystems sind keine Schätzung des freigebbaren Platzes.</translation>
    </message>
    <message>
        <source>Explore your storage</source>
        <translation>Ihren Speicherplatz erkunden</translation>
    </message>
    <message>
        <source>Disk Map</source>
        <translation>Speicherplatzkarte</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>On disk</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <source>Disk size measure</source>
        <translation>Maß der Größe auf dem Datenträger</translation>
    </message>
    <message>
        <source>Size measurement</source>
        <translation>Größenmessung</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>Erneut scannen</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <translation>Ordner wählen …</translation>
    </message>
    <message>
        <source>About disk analysis</source>
        <translation>Über die Speicheranalyse</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preparing map…</source>
        <translation>Karte wird vorbereitet …</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Nur lesend</translation>
    </message>
    <message>
        <source>Review scan limitations</source>
        <translation>Grenzen des Scans ansehen</translation>
    </message>
    <message>
        <source>Finishing current folder…</source>
        <translation>Aktueller Ordner wird abgeschlossen …</translation>
    </message>
    <message>
        <source>Analyzing storage…</source>
        <translation>Speicherplatz wird analysiert …</translation>
    </message>
    <message>
        <source>Folder unavailable</source>
        <translation>Ordner nicht verfügbar</translation>
    </message>
    <message>
        <source>See what’s taking up space</source>
        <translation>Sehen, was Platz belegt</translation>
    </message>
    <message>
        <source>Choose a folder or drive to explore its files.</source>
        <translation>Wählen Sie einen Ordner oder ein Laufwerk, um seine Dateien zu erkunden.</translation>
    </message>
    <message>
        <source>· %1</source>
        <comment>the time a scan finished</comment>
        <translation>· %1</translation>
    </message>
</context>
<context>
    <name>quarno::StorageFileList</name>
    <message>
        <source>Compare with</source>
        <translation>Vergleichen mit</translation>
    </message>
    <message>
        <source>Show what changed since an earlier scan of this folder</source>
        <translation>Zeigen, was sich seit einem früheren Scan dieses Ordners geändert hat</translation>
    </message>
    <message>
        <source>Sort by change since the earlier scan</source>
        <translation>Nach Änderung seit dem früheren Scan sortieren</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keinem</translation>
    </message>
    <message>
        <source>Change ▾</source>
        <translation>Änderung ▾</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>The items of a scan file are on another computer.</source>
        <translation>Die Einträge einer Scan-Datei liegen auf einem anderen Rechner.</translation>
    </message>
    <message>
        <source>This Folder</source>
        <translation>Dieser Ordner</translation>
    </message>
    <message>
        <source>Large Files</source>
        <translation>Große Dateien</translation>
    </message>
    <message>
        <source>Previous items</source>
        <translation>Vorherige Einträge</translation>
    </message>
    <message>
        <source>Next items</source>
        <translation>Nächste Einträge</translation>
    </message>
    <message>
        <source>Reveal in File Manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Disk view</source>
        <translation>Ansicht des Datenträgers</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>On disk</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>No files with known size</source>
        <translation>Keine Dateien mit bekannter Größe</translation>
    </message>
    <message>
        <source>No items in this folder</source>
        <translation>Keine Einträge in diesem Ordner</translation>
    </message>
</context>
<context>
    <name>quarno::StorageFileListView</name>
    <message>
        <source>Storage items</source>
        <translation>Einträge des Speicherplatzes</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Reveal in File Manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
</context>
<context>
    <name>quarno::StorageFileRowDelegate</name>
    <message>
        <source>Open %1</source>
        <comment>a folder to look inside</comment>
        <translation>%1 öffnen</translation>
    </message>
</context>
<context>
    <name>quarno::StorageIssuesPanel</name>
    <message>
        <source>Some content was not measured</source>
        <translation>Manche Inhalte wurden nicht gemessen</translation>
    </message>
    <message>
        <source>Known bytes are shown. Unreadable or unvisited content is unknown, not empty. Choose a smaller folder or scan again.</source>
        <translation>Gezeigt werden die bekannten Bytes. Unlesbare oder nicht besuchte Inhalte sind unbekannt, nicht leer. Wählen Sie einen kleineren Ordner oder scannen Sie erneut.</translation>
    </message>
</context>
<context>
    <name>quarno::StorageMapChart</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Parent folder</source>
        <translation>Übergeordneter Ordner</translation>
    </message>
    <message>
        <source>Other items</source>
        <translation>Weitere Einträge</translation>
    </message>
</context>
<context>
    <name>quarno::StorageMapContent</name>
    <message>
        <source>Grown</source>
        <translation>Gewachsen</translation>
    </message>
    <message>
        <source>Shrunk</source>
        <translation>Geschrumpft</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Unchanged</source>
        <translation>Unverändert</translation>
    </message>
    <message>
        <source>Not known</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Parent folder</source>
        <translation>Übergeordneter Ordner</translation>
    </message>
</context>
<context>
    <name>quarno::StorageMapModel</name>
    <message>
        <source>The scan could not be exported: %1.</source>
        <translation>Der Scan ließ sich nicht exportieren: %1.</translation>
    </message>
    <message>
        <source>The earlier scan could not be read. It may have been removed.</source>
        <translation>Der frühere Scan ließ sich nicht lesen. Er wurde womöglich entfernt.</translation>
    </message>
</context>
<context>
    <name>quarno::SupportSettingsFooter</name>
    <message>
        <source>Share usage statistics</source>
        <translation>Nutzungsstatistik teilen</translation>
    </message>
    <message>
        <source>Include approximate city</source>
        <translation>Ungefähre Stadt einbeziehen</translation>
    </message>
    <message>
        <source>About usage statistics and privacy</source>
        <translation>Über Nutzungsstatistik und Datenschutz</translation>
    </message>
    <message>
        <source>Usage statistics and privacy</source>
        <translation>Nutzungsstatistik und Datenschutz</translation>
    </message>
</context>
<context>
    <name>quarno::TirelAlerts</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>quarno::TirelAlertsTab</name>
    <message>
        <source>Above</source>
        <translation>Über</translation>
    </message>
    <message>
        <source> % of one core</source>
        <translation> % eines Kerns</translation>
    </message>
    <message>
        <source>For</source>
        <translation>Für</translation>
    </message>
    <message>
        <source> min</source>
        <translation> Min.</translation>
    </message>
    <message>
        <source>Free space below</source>
        <translation>Freier Platz unter</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Or below</source>
        <translation>Oder unter</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> GB</translation>
    </message>
    <message>
        <source>Resident size above</source>
        <translation>Residente Größe über</translation>
    </message>
    <message>
        <source> GiB</source>
        <translation> GiB</translation>
    </message>
    <message>
        <source>Or growing by</source>
        <translation>Oder Zuwachs um</translation>
    </message>
    <message>
        <source>Within</source>
        <translation>Innerhalb von</translation>
    </message>
    <message>
        <source>Charge below</source>
        <translation>Ladung unter</translation>
    </message>
    <message>
        <source>At once</source>
        <translation>Sofort</translation>
    </message>
    <message>
        <source>Quarno Tirel tells you when something needs attention and names the cause. An alert comes once; it comes again only after its cause has cleared for as long, and at most every 30 minutes for the same cause.</source>
        <translation>Quarno Tirel meldet sich, wenn etwas Aufmerksamkeit braucht, und nennt die Ursache. Eine Meldung kommt einmal; wieder erst, nachdem ihre Ursache ebenso lange behoben war, und für dieselbe Ursache höchstens alle 30 Minuten.</translation>
    </message>
    <message>
        <source>Recent alerts</source>
        <translation>Letzte Meldungen</translation>
    </message>
    <message>
        <source>No alerts yet.</source>
        <translation>Noch keine Meldungen.</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>Warning or worse</source>
        <translation>Warnung oder schlimmer</translation>
    </message>
    <message>
        <source>Serious or worse</source>
        <translation>Ernst oder schlimmer</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Kritisch</translation>
    </message>
</context>
<context>
    <name>quarno::TirelBatterySection</name>
    <message>
        <source>Power Saver</source>
        <translation>Energiesparmodus</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Ladung</translation>
    </message>
    <message>
        <source>Power source</source>
        <translation>Stromquelle</translation>
    </message>
    <message>
        <source>Charge history</source>
        <translation>Ladeverlauf</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Akku</translation>
    </message>
    <message>
        <source>Battery health</source>
        <translation>Akkuzustand</translation>
    </message>
    <message>
        <source>Maximum capacity and condition are the values reported by the desktop, refreshed every 5 minutes. Missing values are not estimated.</source>
        <translation>Maximale Kapazität und Zustand sind die Werte, die die Arbeitsumgebung meldet, alle 5 Minuten aktualisiert. Fehlende Werte werden nicht geschätzt.</translation>
    </message>
    <message>
        <source>Maximum capacity</source>
        <translation>Maximale Kapazität</translation>
    </message>
    <message>
        <source>Charge cycles</source>
        <translation>Ladezyklen</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>System power</source>
        <translation>Systemstrom</translation>
    </message>
    <message>
        <source>Thermal state is a desktop condition, not a temperature measurement.</source>
        <translation>Der thermische Zustand ist ein Zustand der Arbeitsumgebung, keine Temperaturmessung.</translation>
    </message>
    <message>
        <source>Thermal state</source>
        <translation>Thermischer Zustand</translation>
    </message>
    <message>
        <source>No internal battery reported</source>
        <translation>Kein interner Akku gemeldet</translation>
    </message>
    <message>
        <source>Waiting for the first sample…</source>
        <translation>Warten auf den ersten Messwert …</translation>
    </message>
    <message>
        <source>Battery charge history. Current %1.</source>
        <translation>Ladeverlauf des Akkus. Aktuell %1.</translation>
    </message>
</context>
<context>
    <name>quarno::TirelCPUSection</name>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>Scale: 0–100% total</source>
        <translation>Skala: 0–100 % gesamt</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Processor layout</source>
        <translation>Prozessoraufbau</translation>
    </message>
    <message>
        <source>Physical and logical core counts reported by the desktop. The logical utilization indices below are not mapped to these clusters.</source>
        <translation>Anzahl physischer und logischer Kerne, wie von der Arbeitsumgebung gemeldet. Die logischen Auslastungsindizes unten sind diesen Gruppen nicht zugeordnet.</translation>
    </message>
    <message>
        <source>Logical cores</source>
        <translation>Logische Kerne</translation>
    </message>
    <message>
        <source>CPU total uses 0–100% across all logical processors. Core numbers are logical indices, not performance/efficiency classifications.</source>
        <translation>Die CPU-Gesamtlast nutzt 0–100 % über alle logischen Prozessoren. Kernnummern sind logische Indizes, keine Einteilung in Leistungs- und Effizienzkerne.</translation>
    </message>
    <message>
        <source>Core samples unavailable</source>
        <translation>Messwerte der Kerne nicht verfügbar</translation>
    </message>
    <message>
        <source>Load &amp; uptime</source>
        <translation>Last und Laufzeit</translation>
    </message>
    <message>
        <source>Load averages represent runnable or waiting work over 1, 5 and 15 minutes. They are not CPU percentages.</source>
        <translation>Lastmittel stehen für lauffähige oder wartende Arbeit über 1, 5 und 15 Minuten. Sie sind keine CPU-Prozentwerte.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>Uptime</source>
        <translation>Laufzeit</translation>
    </message>
    <message>
        <source>Top CPU processes</source>
        <translation>Prozesse mit der höchsten CPU-Last</translation>
    </message>
    <message>
        <source>Current process CPU uses 100% per logical core and may exceed 100%. Bars share the largest shown value or 100%, whichever is greater.</source>
        <translation>Die aktuelle CPU-Last eines Prozesses zählt 100 % je logischem Kern und kann 100 % übersteigen. Balken teilen den größten gezeigten Wert oder 100 %, je nachdem, was größer ist.</translation>
    </message>
</context>
<context>
    <name>quarno::TirelCapacityRing</name>
    <message>
        <source>%1: %2</source>
        <comment>a ring&apos;s label and value</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>quarno::TirelCardBody</name>
    <message>
        <source>used</source>
        <comment>memory</comment>
        <translation>belegt</translation>
    </message>
    <message>
        <source>free</source>
        <comment>disk space</comment>
        <translation>frei</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>0–100% across all logical cores</source>
        <translation>0–100 % über alle logischen Kerne</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Wired</source>
        <translation>Fest zugeordnet</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Komprimiert</translation>
    </message>
    <message>
        <source>Other / free</source>
        <translation>Sonstiges / frei</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Physisch</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Speicherdruck</translation>
    </message>
    <message>
        <source>Swap used</source>
        <translation>Ausgelagert</translation>
    </message>
    <message>
        <source>↓ Download</source>
        <translation>↓ Download</translation>
    </message>
    <message>
        <source>↑ Upload</source>
        <translation>↑ Upload</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Kapazität</translation>
    </message>
    <message>
        <source>Capacity unavailable</source>
        <translation>Kapazität nicht verfügbar</translation>
    </message>
    <message>
        <source>Process samples unavailable</source>
        <translation>Messwerte der Prozesse nicht verfügbar</translation>
    </message>
    <message>
        <source>CPU: 100% = one logical core</source>
        <translation>CPU: 100 % = ein logischer Kern</translation>
    </message>
    <message>
        <source>Source</source>
        <extracomment>The power source: mains, battery or UPS.</extracomment>
        <translation>Stromquelle</translation>
    </message>
    <message>
        <source>Battery</source>
        <extracomment>The battery&apos;s charging state.</extracomment>
        <translation>Akku</translation>
    </message>
    <message>
        <source>Maximum capacity</source>
        <translation>Maximale Kapazität</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Akkuzustand</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Prozess</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>RAM · RSS</source>
        <translation>RAM · RSS</translation>
    </message>
    <message>
        <source>Interfaces unavailable</source>
        <translation>Schnittstellen nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>quarno::TirelClocksSection</name>
    <message>
        <source>Clocks</source>
        <translation>Uhren</translation>
    </message>
    <message>
        <source>Choose additional time zones in Settings → Clocks. Each clock follows the region’s daylight-saving rules.</source>
        <translation>Wählen Sie weitere Zeitzonen unter Einstellungen → Uhren. Jede Uhr folgt den Sommerzeitregeln ihrer Region.</translation>
    </message>
</context>
<context>
    <name>quarno::TirelClocksTab</name>
    <message>
        <source>Time zones</source>
        <translation>Zeitzonen</translation>
    </message>
    <message>
        <source>Your local clock is always shown. Additional clocks follow each region’s daylight saving rules.</source>
        <translation>Ihre lokale Uhr wird immer angezeigt. Weitere Uhren folgen den Sommerzeitregeln ihrer Region.</translation>
    </message>
</context>
<context>
    <name>quarno::TirelCompositionBar</name>
    <message>
        <source>Memory composition. Active %1, wired %2, compressed %3</source>
        <translation>Zusammensetzung des Arbeitsspeichers. Aktiv %1, fest zugeordnet %2, komprimiert %3</translation>
    </message>
</context>
<context>
    <name>quarno::TirelCoreGrid</name>
    <message>
        <source>Core %1</source>
        <translation>Kern %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a core and its load</comment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>quarno::TirelCoreInventory</name>
    <message>
        <source>%1, %2</source>
        <comment>a processor and its core counts</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 physical · %2 logical</source>
        <comment>core counts</comment>
        <translation>%1 physisch · %2 logisch</translation>
    </message>
</context>
<context>
    <name>quarno::TirelDashboard</name>
    <message>
        <source>Disk Map — analyze a folder or drive</source>
        <translation>Speicherplatzkarte — einen Ordner oder Datenträger analysieren</translation>
    </message>
    <message>
        <source>Disk Map</source>
        <translation>Speicherplatzkarte</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Bereiche</translation>
    </message>
    <message>
        <source>Show overlay</source>
        <translation>Leiste anzeigen</translation>
    </message>
    <message>
        <source>Show Overlay</source>
        <translation>Leiste anzeigen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>History duration</source>
        <translation>Verlaufsdauer</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>On this computer</source>
        <translation>Auf diesem Rechner</translation>
    </message>
    <message>
        <source>Read-only local metrics. History stays in memory.</source>
        <translation>Nur lesende, lokale Messwerte. Der Verlauf bleibt im Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>Live on this computer</source>
        <translation>Live auf diesem Rechner</translation>
    </message>
    <message>
        <source>Waiting for a sample</source>
        <translation>Warten auf einen Messwert</translation>
    </message>
    <message>
        <source>Enable modules in Settings → Modules.</source>
        <translation>Schalten Sie Module unter Einstellungen → Module ein.</translation>
    </message>
    <message>
        <source>Choose panels</source>
        <translation>Bereiche wählen</translation>
    </message>
    <message>
        <source>Click a summary card to open its details here.</source>
        <translation>Klicken Sie auf eine Übersichtskarte, um hier ihre Details zu öffnen.</translation>
    </message>
</context>
<context>
    <name>quarno::TirelDashboardChart</name>
    <message>
        <source>CPU history: user %1, system %2. Total %3.</source>
        <translation>CPU-Verlauf: Benutzer %1, System %2. Gesamt %3.</translation>
    </message>
    <message>
        <source>Network history. Download %1; upload %2.</source>
        <translation>Netzwerkverlauf. Download %1; Upload %2.</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Download %1</translation>
    </message>
    <message>
        <source>Upload %1</source>
        <translation>Upload %1</translation>
    </message>
    <message>
        <source>CPU history</source>
        <translation>CPU-Verlauf</translation>
    </message>
    <message>
        <source>User CPU</source>
        <translation>Benutzer-CPU</translation>
    </message>
    <message>
        <source>System CPU</source>
        <translation>System-CPU</translation>
    </message>
    <message>
        <source>Network history</source>
        <translation>Netzwerkverlauf</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
</context>
<context>
    <name>quarno::TirelDelegate</name>
    <message>
        <source>Send feedback…</source>
        <translation>Rückmeldung senden …</translation>
    </message>
    <message>
        <source>Report a bug…</source>
        <translation>Fehler melden …</translation>
    </message>
    <message>
        <source>Show Dashboard</source>
        <translation>Übersicht anzeigen</translation>
    </message>
    <message>
        <source>Disk Map…</source>
        <translation>Speicherplatzkarte …</translation>
    </message>
    <message>
        <source>Toggle Overlay</source>
        <extracomment>Shows or hides the slide-in overlay</extracomment>
        <translation>Leiste ein-/ausblenden</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Quit Quarno Tirel</source>
        <translation>Quarno Tirel beenden</translation>
    </message>
    <message>
        <source>Quarno Tirel Settings</source>
        <translation>Quarno Tirel – Einstellungen</translation>
    </message>
    <message>
        <source>Quarno Tirel — Disk Map</source>
        <translation>Quarno Tirel — Speicherplatzkarte</translation>
    </message>
</context>
<context>
    <name>quarno::TirelDetailPane</name>
    <message>
        <source>Close %1 details</source>
        <extracomment>%1 is a module title, such as &quot;Memory&quot;.</extracomment>
        <translation>Details zu %1 schließen</translation>
    </message>
</context>
<context>
    <name>quarno::TirelDiskSection</name>
    <message>
        <source>Used / capacity</source>
        <translation>Belegt / Kapazität</translation>
    </message>
    <message>
        <source>Capacity unavailable</source>
        <translation>Kapazität nicht verfügbar</translation>
    </message>
    <message>
        <source>Available for important usage</source>
        <translation>Verfügbar für wichtige Nutzung</translation>
    </message>
    <message>
        <source>%1 free</source>
        <translation>%1 frei</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>%1, read %2, write %3</source>
        <translation>%1, lesen %2, schreiben %3</translation>
    </message>
    <message>
        <source>Startup disk</source>
        <translation>Startdatenträger</translation>
    </message>
    <message>
        <source>Filesystem capacity and available bytes from the startup volume. Disk sizes use decimal units (1 GB = 1 billion bytes), as in the file manager. Free space excludes reclaimable storage. Available for important usage may include space the desktop can reclaim. No disk scan is performed.</source>
        <translation>Kapazität des Dateisystems und verfügbare Bytes des Startdatenträgers. Größen von Datenträgern verwenden Dezimaleinheiten (1 GB = 1 Milliarde Bytes), wie im Dateimanager. Freier Platz schließt freigebbaren Speicher aus. „Verfügbar für wichtige Nutzung“ kann Platz enthalten, den die Arbeitsumgebung freigeben kann. Es wird kein Datenträger gescannt.</translation>
    </message>
    <message>
        <source>used</source>
        <translation>belegt</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Kapazität</translation>
    </message>
    <message>
        <source>Mounted volumes</source>
        <translation>Eingehängte Datenträger</translation>
    </message>
    <message>
        <source>Each row is one mounted volume. Volumes of the file system can share container capacity: do not add these capacities together. Available for important usage is a separate desktop estimate, not free blocks.</source>
        <translation>Jede Zeile ist ein eingehängter Datenträger. Datenträger eines Dateisystems können sich die Kapazität ihres Containers teilen: Zählen Sie diese Kapazitäten nicht zusammen. „Verfügbar für wichtige Nutzung“ ist eine eigene Schätzung der Arbeitsumgebung, keine freien Blöcke.</translation>
    </message>
    <message>
        <source>No mounted-volume measurements available</source>
        <translation>Keine Messwerte eingehängter Datenträger verfügbar</translation>
    </message>
    <message>
        <source>Physical disk activity</source>
        <translation>Aktivität der physischen Datenträger</translation>
    </message>
    <message>
        <source>Read and write counter differences from storage drivers. Per-device rates share one scale. A new device, counter reset or missing reading starts a new baseline. These are device transfers, not application file sizes.</source>
        <translation>Differenzen der Lese- und Schreibzähler der Speichertreiber. Die Raten der Geräte teilen eine Skala. Ein neues Gerät, ein zurückgesetzter Zähler oder ein fehlender Messwert beginnt eine neue Basis. Das sind Übertragungen der Geräte, keine Dateigrößen von Anwendungen.</translation>
    </message>
    <message>
        <source>Storage driver counters unavailable</source>
        <translation>Zähler der Speichertreiber nicht verfügbar</translation>
    </message>
    <message>
        <source>I/O by process</source>
        <translation>E/A nach Prozess</translation>
    </message>
    <message>
        <source>Per-process disk counters for accessible processes, refreshed with process samples. These have a different scope from physical-device transfers and should not be summed with them. Both bars use the same largest listed rate.</source>
        <translation>Datenträgerzähler je Prozess für zugängliche Prozesse, mit den Prozessmesswerten aktualisiert. Sie haben einen anderen Umfang als die Übertragungen der physischen Geräte und sollten nicht mit ihnen addiert werden. Beide Balken verwenden dieselbe größte gelistete Rate.</translation>
    </message>
    <message>
        <source>Process I/O rates unavailable</source>
        <translation>E/A-Raten der Prozesse nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>quarno::TirelGPUSection</name>
    <message>
        <source>%1 utilization history. Current %2.</source>
        <translation>Auslastungsverlauf von %1. Aktuell %2.</translation>
    </message>
    <message>
        <source>GPU utilization</source>
        <translation>GPU-Auslastung</translation>
    </message>
    <message>
        <source>Driver-reported utilization refreshes every 10 seconds when supported. History is keyed by device identity and begins with this app session. No frequency or temperature is inferred.</source>
        <translation>Die vom Treiber gemeldete Auslastung wird, wo unterstützt, alle 10 Sekunden aktualisiert. Der Verlauf ist nach Geräteidentität geordnet und beginnt mit dieser Sitzung der App. Frequenz und Temperatur werden nicht abgeleitet.</translation>
    </message>
    <message>
        <source>GPU utilization unavailable</source>
        <translation>GPU-Auslastung nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>quarno::TirelHistoryTab</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Keep history on this computer</source>
        <translation>Verlauf auf diesem Rechner aufbewahren</translation>
    </message>
    <message>
        <source>Every minute&apos;s readings and the processes behind them stay in a file on this computer, so the dashboard can show the last hour, day or week. They are never sent anywhere, not even with usage statistics or feedback.</source>
        <translation>Die Messwerte jeder Minute und die Prozesse dahinter bleiben in einer Datei auf diesem Rechner, damit die Übersicht die letzte Stunde, den letzten Tag oder die letzte Woche zeigen kann. Sie werden nirgendwohin gesendet, auch nicht mit der Nutzungsstatistik oder einer Rückmeldung.</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>3 days</source>
        <translation>3 Tage</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7 Tage</translation>
    </message>
    <message>
        <source>14 days</source>
        <translation>14 Tage</translation>
    </message>
    <message>
        <source>31 days</source>
        <translation>31 Tage</translation>
    </message>
    <message>
        <source>Keep every minute for</source>
        <translation>Jede Minute aufbewahren für</translation>
    </message>
    <message>
        <source>90 days</source>
        <translation>90 Tage</translation>
    </message>
    <message>
        <source>180 days</source>
        <translation>180 Tage</translation>
    </message>
    <message>
        <source>1 year</source>
        <translation>1 Jahr</translation>
    </message>
    <message>
        <source>Keep 15-minute summaries for</source>
        <translation>15-Minuten-Zusammenfassungen aufbewahren für</translation>
    </message>
    <message>
        <source>Older minutes are summarised in 15-minute steps; nothing older than the second period is kept.</source>
        <translation>Ältere Minuten werden in 15-Minuten-Schritten zusammengefasst; nichts, was älter als der zweite Zeitraum ist, wird aufbewahrt.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>Export History…</source>
        <translation>Verlauf exportieren …</translation>
    </message>
    <message>
        <source>Clear History…</source>
        <translation>Verlauf löschen …</translation>
    </message>
    <message>
        <source>Not recording. The history file takes %1.</source>
        <translation>Keine Aufzeichnung. Die Verlaufsdatei belegt %1.</translation>
    </message>
    <message>
        <source>Recording is paused: the disk is full. It resumes by itself once there is space again.</source>
        <translation>Die Aufzeichnung pausiert: Der Datenträger ist voll. Sie geht von selbst weiter, sobald wieder Platz ist.</translation>
    </message>
    <message>
        <source>Recording is paused: the history file cannot be written. It resumes by itself once it can.</source>
        <translation>Die Aufzeichnung pausiert: Die Verlaufsdatei lässt sich nicht schreiben. Sie geht von selbst weiter, sobald das wieder möglich ist.</translation>
    </message>
    <message>
        <source>Recording. The history file takes %1.</source>
        <translation>Aufzeichnung läuft. Die Verlaufsdatei belegt %1.</translation>
    </message>
    <message>
        <source>Clear the history?</source>
        <translation>Den Verlauf löschen?</translation>
    </message>
    <message>
        <source>Every reading kept on this computer is deleted. This cannot be undone.</source>
        <translation>Alle auf diesem Rechner aufbewahrten Messwerte werden gelöscht. Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Clear History</source>
        <translation>Verlauf löschen</translation>
    </message>
    <message>
        <source>The last hour</source>
        <translation>Die letzte Stunde</translation>
    </message>
    <message>
        <source>The last 24 hours</source>
        <translation>Die letzten 24 Stunden</translation>
    </message>
    <message>
        <source>The last 7 days</source>
        <translation>Die letzten 7 Tage</translation>
    </message>
    <message>
        <source>The last 90 days</source>
        <translation>Die letzten 90 Tage</translation>
    </message>
    <message>
        <source>Everything kept</source>
        <translation>Alles Aufbewahrte</translation>
    </message>
    <message>
        <source>Export History</source>
        <translation>Verlauf exportieren</translation>
    </message>
    <message>
        <source>Export the readings of:</source>
        <translation>Die Messwerte exportieren von:</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The history could not be written to %1.</source>
        <translation>Der Verlauf ließ sich nicht nach %1 schreiben.</translation>
    </message>
</context>
<context>
    <name>quarno::TirelHotCornerSettings</name>
    <message>
        <source>KWin watches the corner on this session: its own edge delay applies, and held keys are not checked.</source>
        <translation>In dieser Sitzung überwacht KWin die Ecke: Es gilt seine eigene Verzögerung an der Kante, und gehaltene Tasten werden nicht geprüft.</translation>
    </message>
    <message>
        <source>GNOME&apos;s hot corner is one switch for the top left corner, whatever keys are held: turn off Hot Corner in Settings → Multitasking, or choose another corner for Tirel.</source>
        <translation>Die aktive Ecke von GNOME ist ein einziger Schalter für die Ecke oben links, egal welche Tasten gehalten werden: Schalten Sie „Aktive Ecke“ unter Einstellungen → Multitasking aus, oder wählen Sie für Tirel eine andere Ecke.</translation>
    </message>
    <message>
        <source>Open Tirel from a screen corner</source>
        <translation>Tirel aus einer Bildschirmecke öffnen</translation>
    </message>
    <message>
        <source>Activation corner</source>
        <translation>Ecke zum Öffnen</translation>
    </message>
    <message>
        <source>Hold modifier</source>
        <translation>Gehaltene Zusatztaste</translation>
    </message>
    <message>
        <source>Wait</source>
        <extracomment>A label before the slider that sets how long the pointer rests in the corner</extracomment>
        <translation>Wartezeit</translation>
    </message>
    <message>
        <source>Works on every display. Leave the corner before activating it again. No Accessibility permission is required.</source>
        <translation>Funktioniert auf jedem Bildschirm. Verlassen Sie die Ecke, bevor Sie sie erneut auslösen. Eine Berechtigung für Barrierefreiheit ist nicht nötig.</translation>
    </message>
    <message>
        <source>In your desktop&apos;s screen-edge settings, choose ‘—’ to free the corner, or hold a modifier while selecting the native action. Then choose a different Tirel modifier and test.</source>
        <translation>Wählen Sie in den Bildschirmrand-Einstellungen Ihrer Arbeitsumgebung „—“, um die Ecke freizugeben, oder halten Sie beim Wählen der Aktion der Arbeitsumgebung eine Zusatztaste gedrückt. Wählen Sie dann eine andere Zusatztaste für Tirel und testen Sie.</translation>
    </message>
    <message>
        <source>Open Desktop Settings</source>
        <translation>Einstellungen der Arbeitsumgebung öffnen</translation>
    </message>
    <message>
        <source>No conflicting desktop action detected</source>
        <translation>Keine störende Aktion der Arbeitsumgebung gefunden</translation>
    </message>
    <message>
        <source>Check Desktop Settings</source>
        <translation>Einstellungen der Arbeitsumgebung prüfen</translation>
    </message>
    <message>
        <source>Testing lasts 20 seconds and does not enable the feature permanently. Tirel never changes your desktop corner settings. Other apps may also register corner actions.</source>
        <translation>Der Test dauert 20 Sekunden und schaltet die Funktion nicht dauerhaft ein. Tirel ändert nie die Ecken-Einstellungen Ihrer Arbeitsumgebung. Auch andere Programme können Aktionen für Ecken anmelden.</translation>
    </message>
    <message>
        <source>Use %1 for Tirel</source>
        <extracomment>%1 is a modifier key (&quot;Alt&quot;, &quot;Ctrl&quot;)</extracomment>
        <translation>%1 für Tirel verwenden</translation>
    </message>
    <message>
        <source>Cancel Test</source>
        <translation>Test abbrechen</translation>
    </message>
    <message>
        <source>Test Corner</source>
        <translation>Ecke testen</translation>
    </message>
</context>
<context>
    <name>quarno::TirelHotCorners</name>
    <message>
        <source>Move to %1 with %2. Hold for %3 s. Test expires in 20 seconds.</source>
        <extracomment>%1 is a screen corner in lower case (&quot;top right&quot;), %2 a modifier key (&quot;Alt&quot;, &quot;None&quot;), %3 seconds</extracomment>
        <translation>Gehen Sie in die Ecke %1 (Taste: %2) und verweilen Sie dort %3 s. Der Test endet nach 20 Sekunden.</translation>
    </message>
    <message>
        <source>Test expired. Try again when ready.</source>
        <translation>Test abgelaufen. Versuchen Sie es erneut, wenn Sie bereit sind.</translation>
    </message>
    <message>
        <source>Activation paused: the desktop uses this corner.</source>
        <translation>Aktivierung angehalten: Die Arbeitsumgebung nutzt diese Ecke.</translation>
    </message>
    <message>
        <source>Success — Tirel opened. Test complete.</source>
        <translation>Erfolg — Tirel wurde geöffnet. Test abgeschlossen.</translation>
    </message>
    <message>
        <source>Resolve the conflict before testing.</source>
        <translation>Lösen Sie den Konflikt, bevor Sie testen.</translation>
    </message>
    <message>
        <source>Activation paused: the screen-lock state cannot be read on this system.</source>
        <translation>Aktivierung angehalten: Der Zustand der Bildschirmsperre kann auf diesem System nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Screen corners are not available on this session: Wayland does not let apps follow the pointer over other windows.</source>
        <translation>Bildschirmecken sind in dieser Sitzung nicht verfügbar: Wayland lässt Programme dem Zeiger über anderen Fenstern nicht folgen.</translation>
    </message>
</context>
<context>
    <name>quarno::TirelLongWindows</name>
    <message>
        <source>Read-only local metrics. History stays on this computer.</source>
        <translation>Nur lesende, lokale Messwerte. Der Verlauf bleibt auf diesem Rechner.</translation>
    </message>
    <message>
        <source>Read-only local metrics. History stays in memory.</source>
        <translation>Nur lesende, lokale Messwerte. Der Verlauf bleibt im Arbeitsspeicher.</translation>
    </message>
</context>
<context>
    <name>quarno::TirelMemorySection</name>
    <message>
        <source>Physical memory</source>
        <translation>Physischer Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Used is active + wired + compressed memory. Other / free includes inactive and reclaimable pages. The ring represents physical capacity, not memory pressure.</source>
        <translation>„Belegt“ ist aktiver + fest zugeordneter + komprimierter Speicher. „Sonstiges / frei“ umfasst inaktive und freigebbare Seiten. Der Ring zeigt die physische Kapazität, nicht die Speicherauslastung.</translation>
    </message>
    <message>
        <source>used</source>
        <translation>belegt</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Wired</source>
        <translation>Fest zugeordnet</translation>
    </message>
    <message>
        <source>Compressed</source>
        <translation>Komprimiert</translation>
    </message>
    <message>
        <source>Other / free</source>
        <translation>Sonstiges / frei</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Belegt</translation>
    </message>
    <message>
        <source>Physical</source>
        <translation>Physisch</translation>
    </message>
    <message>
        <source>Used memory history</source>
        <translation>Verlauf des belegten Arbeitsspeichers</translation>
    </message>
    <message>
        <source>Memory pressure</source>
        <translation>Speicherdruck</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Free VM pages</source>
        <translation>Freie VM-Seiten</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Auslagerungsspeicher</translation>
    </message>
    <message>
        <source>Swap usage and physical free VM pages are separate OS measurements. Pressure is the reported desktop state; no percentage is inferred.</source>
        <translation>Die Belegung des Auslagerungsspeichers und die physisch freien VM-Seiten sind getrennte Messungen des Betriebssystems. Der Druck ist der gemeldete Zustand der Arbeitsumgebung; es wird kein Prozentwert abgeleitet.</translation>
    </message>
    <message>
        <source>Used / allocated</source>
        <translation>Belegt / zugewiesen</translation>
    </message>
    <message>
        <source>Paging activity</source>
        <translation>Auslagerungsaktivität der Seiten</translation>
    </message>
    <message>
        <source>Changes in the desktop&apos;s VM counters, converted from pages to bytes per second. Page-ins include file-backed pages and are not equivalent to swap-ins. Paging and swap counters can overlap; do not add their rates. Gaps indicate an unavailable baseline or counter reset.</source>
        <translation>Änderungen der VM-Zähler der Arbeitsumgebung, von Seiten in Bytes pro Sekunde umgerechnet. Eingelesene Seiten umfassen dateigestützte Seiten und entsprechen nicht dem Einlagern aus dem Auslagerungsspeicher. Seiten- und Auslagerungszähler können sich überschneiden; addieren Sie ihre Raten nicht. Lücken zeigen eine fehlende Basis oder einen zurückgesetzten Zähler.</translation>
    </message>
    <message>
        <source>Page in</source>
        <translation>Seiten ein</translation>
    </message>
    <message>
        <source>Page out</source>
        <translation>Seiten aus</translation>
    </message>
    <message>
        <source>Swap activity</source>
        <translation>Aktivität des Auslagerungsspeichers</translation>
    </message>
    <message>
        <source>Bytes transferred into and out of swap per second, measured from the desktop&apos;s counters. Zero is a valid idle reading; missing readings remain gaps.</source>
        <translation>Bytes pro Sekunde, die in den und aus dem Auslagerungsspeicher übertragen werden, gemessen an den Zählern der Arbeitsumgebung. Null ist ein gültiger Leerlaufwert; fehlende Messwerte bleiben Lücken.</translation>
    </message>
    <message>
        <source>Swap in</source>
        <translation>Einlagern</translation>
    </message>
    <message>
        <source>Swap out</source>
        <translation>Auslagern</translation>
    </message>
    <message>
        <source>Used memory history. Current %1 of %2.</source>
        <translation>Verlauf des belegten Arbeitsspeichers. Aktuell %1 von %2.</translation>
    </message>
</context>
<context>
    <name>quarno::TirelMetricTile</name>
    <message>
        <source>%1, %2</source>
        <comment>a tile&apos;s title and value</comment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>quarno::TirelModulesTab</name>
    <message>
        <source>Choose modules and their order. Changes apply to both the dashboard and the overlay.</source>
        <translation>Wählen Sie die Module und ihre Reihenfolge. Änderungen gelten für die Übersicht und die Leiste.</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Move %1 up</source>
        <extracomment>%1 is a module of the dashboard, such as &quot;Memory&quot;</extracomment>
        <translation>%1 nach oben verschieben</translation>
    </message>
    <message>
        <source>Move %1 down</source>
        <extracomment>%1 is a module of the dashboard, such as &quot;Memory&quot;</extracomment>
        <translation>%1 nach unten verschieben</translation>
    </message>
</context>
<context>
    <name>quarno::TirelMomentView</name>
    <message>
        <source>At %1</source>
        <translation>Um %1</translation>
    </message>
    <message>
        <source>At %1 on %2</source>
        <translation>Um %1 am %2</translation>
    </message>
    <message>
        <source>%1 s of CPU time</source>
        <translation>%1 s Prozessorzeit</translation>
    </message>
    <message>
        <source>%1 read and written</source>
        <translation>%1 gelesen und geschrieben</translation>
    </message>
    <message>
        <source>%1 received and sent</source>
        <translation>%1 empfangen und gesendet</translation>
    </message>
    <message>
        <source>Nothing was recorded at this time: the app was not running, the computer was asleep, or the history was cleared.</source>
        <translation>Zu dieser Zeit wurde nichts aufgezeichnet: Das Programm lief nicht, der Rechner war im Ruhezustand, oder der Verlauf wurde gelöscht.</translation>
    </message>
    <message>
        <source>Average and highest readings of this minute.</source>
        <translation>Durchschnittliche und höchste Messwerte dieser Minute.</translation>
    </message>
    <message numerus="yes">
        <source>Average and highest readings of the %n minutes from this time.</source>
        <translation>
            <numerusform>Durchschnittliche und höchste Messwerte der %n Minute ab dieser Zeit.</numerusform>
            <numerusform>Durchschnittliche und höchste Messwerte der %n Minuten ab dieser Zeit.</numerusform>
        </translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Memory used</source>
        <translation>Belegter Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Memory pressure</source>
        <translation>Speicherdruck</translation>
    </message>
    <message>
        <source>Swap used</source>
        <translation>Belegter Auslagerungsspeicher</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Disk read</source>
        <translation>Datenträger lesen</translation>
    </message>
    <message>
        <source>Disk write</source>
        <translation>Datenträger schreiben</translation>
    </message>
    <message>
        <source>Battery charge</source>
        <translation>Akkuladung</translation>
    </message>
    <message>
        <source>Thermal state</source>
        <translation>Thermischer Zustand</translation>
    </message>
    <message>
        <source>Startup disk available</source>
        <translation>Verfügbar auf dem Startdatenträger</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>Highest</source>
        <translation>Höchstwert</translation>
    </message>
    <message>
        <source>No readings were recorded.</source>
        <translation>Es wurden keine Messwerte aufgezeichnet.</translation>
    </message>
    <message>
        <source>Most CPU time</source>
        <translation>Meiste Prozessorzeit</translation>
    </message>
    <message>
        <source>Most memory</source>
        <translation>Größter Arbeitsspeicherbedarf</translation>
    </message>
    <message>
        <source>Most disk reading and writing</source>
        <translation>Meiste Lese- und Schreibvorgänge</translation>
    </message>
    <message>
        <source>Most network traffic</source>
        <translation>Größter Netzwerkverkehr</translation>
    </message>
    <message>
        <source>No process recorded.</source>
        <translation>Kein Prozess aufgezeichnet.</translation>
    </message>
    <message>
        <source>PID %1</source>
        <translation>PID %1</translation>
    </message>
</context>
<context>
    <name>quarno::TirelNetworkSection</name>
    <message>
        <source>%1, download %2, upload %3</source>
        <translation>%1, Download %2, Upload %3</translation>
    </message>
    <message>
        <source>No local address reported</source>
        <translation>Keine lokale Adresse gemeldet</translation>
    </message>
    <message>
        <source>↓ Download</source>
        <translation>↓ Download</translation>
    </message>
    <message>
        <source>↑ Upload</source>
        <translation>↑ Upload</translation>
    </message>
    <message>
        <source>Observed since launch</source>
        <translation>Seit dem Start beobachtet</translation>
    </message>
    <message>
        <source>Download is above the center line; upload below, on one scale. Totals accumulate observed physical-interface counters and are not durable history. Resets and new interfaces start a new baseline.</source>
        <translation>Der Download liegt über der Mittellinie, der Upload darunter, auf einer Skala. Die Summen zählen die beobachteten Zähler der physischen Schnittstellen zusammen und sind kein dauerhafter Verlauf. Zurückgesetzte Zähler und neue Schnittstellen beginnen eine neue Basis.</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Heruntergeladen</translation>
    </message>
    <message>
        <source>Uploaded</source>
        <translation>Hochgeladen</translation>
    </message>
    <message>
        <source>Traffic by process</source>
        <translation>Datenverkehr nach Prozess</translation>
    </message>
    <message>
        <source>Current all-interface counters refresh every 5 seconds. Scope differs from the physical-interface history above. Both bars share the largest listed rate; no historical process traffic is retained.</source>
        <translation>Die aktuellen Zähler aller Schnittstellen werden alle 5 Sekunden aktualisiert. Ihr Umfang unterscheidet sich vom Verlauf der physischen Schnittstellen oben. Beide Balken teilen die größte gelistete Rate; der Datenverkehr von Prozessen wird nicht aufbewahrt.</translation>
    </message>
    <message>
        <source>Local interfaces</source>
        <translation>Lokale Schnittstellen</translation>
    </message>
    <message>
        <source>Addresses belong to the listed local interfaces. A public internet IP is not queried. Wi-Fi radio measurements are shown separately; VPN state is not inferred.</source>
        <translation>Die Adressen gehören zu den gelisteten lokalen Schnittstellen. Eine öffentliche Internet-IP wird nicht abgefragt. Messwerte des WLAN-Funks werden getrennt gezeigt; der VPN-Zustand wird nicht abgeleitet.</translation>
    </message>
    <message>
        <source>Local interfaces unavailable</source>
        <translation>Lokale Schnittstellen nicht verfügbar</translation>
    </message>
    <message>
        <source>Scale: ±%1</source>
        <translation>Skala: ±%1</translation>
    </message>
</context>
<context>
    <name>quarno::TirelObservedRange</name>
    <message>
        <source>Min %1</source>
        <comment>the observed minimum</comment>
        <translation>Min. %1</translation>
    </message>
    <message>
        <source>Max %1</source>
        <comment>the observed maximum</comment>
        <translation>Max. %1</translation>
    </message>
    <message>
        <source>Observed</source>
        <comment>a range of values seen so far</comment>
        <translation>Beobachtet</translation>
    </message>
</context>
<context>
    <name>quarno::TirelOverlay</name>
    <message>
        <source>Open dashboard</source>
        <translation>Übersicht öffnen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Pin overlay</source>
        <translation>Leiste anheften</translation>
    </message>
    <message>
        <source>Close overlay</source>
        <translation>Leiste schließen</translation>
    </message>
    <message>
        <source>Unpin overlay</source>
        <translation>Leiste lösen</translation>
    </message>
</context>
<context>
    <name>quarno::TirelOverview</name>
    <message>
        <source>All modules are hidden. Enable a module in Settings → Modules.</source>
        <translation>Alle Module sind ausgeblendet. Schalten Sie ein Modul unter Einstellungen → Module ein.</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Einstellungen öffnen</translation>
    </message>
</context>
<context>
    <name>quarno::TirelPanel</name>
    <message>
        <source>quarno Tirel overlay</source>
        <translation>Leiste von quarno Tirel</translation>
    </message>
</context>
<context>
    <name>quarno::TirelProcessConfirmation</name>
    <message>
        <source>Force quit “%1”?</source>
        <translation>„%1“ sofort beenden?</translation>
    </message>
    <message>
        <source>Quit “%1”?</source>
        <translation>„%1“ beenden?</translation>
    </message>
    <message>
        <source>%1 (PID %2) belongs to %3. It is stopped at once, and any unsaved work in it is lost.</source>
        <translation>%1 (PID %2) gehört %3. Der Prozess wird sofort angehalten, und nicht gespeicherte Arbeit darin geht verloren.</translation>
    </message>
    <message>
        <source>%1 (PID %2) belongs to %3. It is asked to quit, and may first save its work or ask about it.</source>
        <translation>%1 (PID %2) gehört %3. Der Prozess wird gebeten, sich zu beenden, und kann vorher seine Arbeit speichern oder danach fragen.</translation>
    </message>
    <message>
        <source>Force Quit</source>
        <translation>Sofort beenden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>quarno::TirelProcessRankings</name>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>RSS</source>
        <translation>RSS</translation>
    </message>
    <message>
        <source>%1, CPU %2</source>
        <comment>a process and its CPU load</comment>
        <translation>%1, CPU %2</translation>
    </message>
    <message>
        <source>%1, CPU %2, RSS %3</source>
        <translation>%1, CPU %2, RSS %3</translation>
    </message>
    <message>
        <source>No processes available.</source>
        <translation>Keine Prozesse verfügbar.</translation>
    </message>
    <message>
        <source>Waiting for the first sample…</source>
        <translation>Warten auf den ersten Messwert …</translation>
    </message>
</context>
<context>
    <name>quarno::TirelProcessRowMenu</name>
    <message>
        <source>Force Quit</source>
        <translation>Sofort beenden</translation>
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
        <translation>%1 ließ sich nicht im Dateimanager zeigen</translation>
    </message>
</context>
<context>
    <name>quarno::TirelProcessSection</name>
    <message>
        <source>Processes</source>
        <translation>Prozesse</translation>
    </message>
    <message>
        <source>CPU: 100% = one logical core. RAM is resident memory (RSS). Bars compare the current listed processes, not their share of whole-machine memory. Protected or exited processes may be unavailable.</source>
        <translation>CPU: 100 % = ein logischer Kern. RAM ist der residente Speicher (RSS). Die Balken vergleichen die aktuell gelisteten Prozesse, nicht ihren Anteil am Arbeitsspeicher des ganzen Rechners. Geschützte oder beendete Prozesse sind womöglich nicht verfügbar.</translation>
    </message>
    <message>
        <source>Sort processes</source>
        <translation>Prozesse sortieren</translation>
    </message>
    <message>
        <source>Sort processes by</source>
        <translation>Prozesse sortieren nach</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>RAM</translation>
    </message>
</context>
<context>
    <name>quarno::TirelRadioRange</name>
    <message>
        <source>%1, %2, scale −130 dBm to 0 dBm</source>
        <comment>the signal and noise levels</comment>
        <translation>%1, %2, Skala −130 dBm bis 0 dBm</translation>
    </message>
    <message>
        <source>Signal %1</source>
        <comment>a radio signal level</comment>
        <translation>Signal %1</translation>
    </message>
    <message>
        <source>Noise %1</source>
        <comment>a radio noise level</comment>
        <translation>Rauschen %1</translation>
    </message>
</context>
<context>
    <name>quarno::TirelRateHistory</name>
    <message>
        <source>Waiting for two valid counter samples</source>
        <translation>Warten auf zwei gültige Zählerwerte</translation>
    </message>
    <message>
        <source>%1 / %2: %1 %3, %2 %4</source>
        <comment>two rates, each after its title</comment>
        <translation>%1 / %2: %1 %3, %2 %4</translation>
    </message>
</context>
<context>
    <name>quarno::TirelScalarHistory</name>
    <message>
        <source>Scale: %1</source>
        <comment>a chart&apos;s scale</comment>
        <translation>Skala: %1</translation>
    </message>
    <message>
        <source>Waiting for available samples</source>
        <translation>Warten auf verfügbare Messwerte</translation>
    </message>
</context>
<context>
    <name>quarno::TirelSectionFallback</name>
    <message>
        <source>Details for %1 are not available yet.</source>
        <translation>Details zu %1 sind noch nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>quarno::TirelSettings</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Alerts</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Systemstart</translation>
    </message>
    <message>
        <source>Feedback and privacy</source>
        <translation>Rückmeldung und Datenschutz</translation>
    </message>
    <message>
        <source>Open Quarno Tirel automatically when you log in.</source>
        <translation>Quarno Tirel bei der Anmeldung automatisch öffnen.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Clocks</source>
        <translation>Uhren</translation>
    </message>
    <message>
        <source>Hot Corners</source>
        <translation>Bildschirmecken</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>the side of the screen</comment>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>the side of the screen</comment>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Overlay side</source>
        <translation>Seite der Leiste</translation>
    </message>
    <message>
        <source>Overlay transparency</source>
        <translation>Transparenz der Leiste</translation>
    </message>
    <message>
        <source>Ctrl+Alt+Super+P (default)</source>
        <extracomment>Key names as the keyboard and the desktop&apos;s keyboard settings show them</extracomment>
        <translation>Strg+Alt+Super+P (Standard)</translation>
    </message>
    <message>
        <source>Ctrl+Alt+Super+M</source>
        <translation>Strg+Alt+Super+M</translation>
    </message>
    <message>
        <source>Ctrl+Alt+Super+Space</source>
        <translation>Strg+Alt+Super+Leertaste</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>no global shortcut</comment>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Global shortcut</source>
        <translation>Globales Tastenkürzel</translation>
    </message>
    <message>
        <source>Choose where the panel appears. Configure the activation corner separately in Hot Corners. Pin to keep it open; otherwise Escape or an outside click dismisses it.</source>
        <translation>Wählen Sie, auf welcher Seite die Leiste erscheint. Die Ecke, die sie öffnet, legen Sie unter Bildschirmecken fest. Heften Sie sie an, damit sie offen bleibt; sonst schließen die Esc-Taste oder ein Klick außerhalb sie.</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Leiste</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message>
        <source>2 seconds</source>
        <translation>2 Sekunden</translation>
    </message>
    <message>
        <source>5 seconds</source>
        <translation>5 Sekunden</translation>
    </message>
    <message>
        <source>Visible refresh</source>
        <translation>Messintervall bei Anzeige</translation>
    </message>
    <message>
        <source>Refreshes every 5 seconds while hidden. Up to 15 minutes of history stays in memory. CPU and network need two samples; a wake or counter reset starts a new baseline.</source>
        <translation>Ohne Anzeige wird alle 5 Sekunden gemessen. Bis zu 15 Minuten Verlauf bleiben im Arbeitsspeicher. CPU und Netzwerk brauchen zwei Messwerte; ein Aufwachen oder ein zurückgesetzter Zähler beginnt eine neue Basis.</translation>
    </message>
    <message>
        <source>Sampling</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>%1 percent</source>
        <translation>%1 Prozent</translation>
    </message>
    <message>
        <source>Reduce transparency is enabled in the desktop&apos;s accessibility settings. The overlay stays opaque; your saved transparency will return when it is disabled.</source>
        <translation>„Transparenz reduzieren“ ist in den Barrierefreiheitseinstellungen der Arbeitsumgebung eingeschaltet. Die Leiste bleibt deckend; Ihre gespeicherte Transparenz kehrt zurück, sobald es ausgeschaltet wird.</translation>
    </message>
    <message>
        <source>0% is opaque. Higher values reveal more of the background. Text and charts stay fully visible.</source>
        <translation>0 % ist deckend. Höhere Werte lassen mehr vom Hintergrund durchscheinen. Text und Diagramme bleiben voll sichtbar.</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>A whole percentage, such as &quot;13%&quot;</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>quarno::TirelShortcut</name>
    <message>
        <source>This Wayland session offers apps no global shortcuts (the desktop portal has none). Open the overlay from the tray menu or the dashboard.</source>
        <translation>Diese Wayland-Sitzung bietet Programmen keine globalen Tastenkürzel (das Desktop-Portal hat keine). Öffnen Sie die Leiste über das Menü im Infobereich oder die Übersicht.</translation>
    </message>
    <message>
        <source>This Wayland session offers apps no global shortcuts (the desktop portal has none). Open the overlay from the dashboard.</source>
        <translation>Diese Wayland-Sitzung bietet Programmen keine globalen Tastenkürzel (das Desktop-Portal hat keine). Öffnen Sie die Leiste über die Übersicht.</translation>
    </message>
    <message>
        <source>This Wayland session offers apps no global shortcuts, so the shortcut works only while a quarno Tirel window has the focus.</source>
        <translation>Diese Wayland-Sitzung bietet Programmen keine globalen Tastenkürzel, daher wirkt das Tastenkürzel nur, solange ein Fenster von quarno Tirel den Fokus hat.</translation>
    </message>
    <message>
        <source>Shortcut unavailable (%1). Choose another combination.</source>
        <extracomment>%1 is the error number the shortcut service gave</extracomment>
        <translation>Tastenkürzel nicht verfügbar (%1). Wählen Sie eine andere Kombination.</translation>
    </message>
    <message>
        <source>Could not install the global shortcut handler. Restart Quarno Tirel to retry.</source>
        <translation>Die Verarbeitung globaler Tastenkürzel konnte nicht eingerichtet werden. Starten Sie Quarno Tirel neu, um es erneut zu versuchen.</translation>
    </message>
</context>
<context>
    <name>quarno::TirelSummaryCard</name>
    <message>
        <source>%1: %2</source>
        <extracomment>A card&apos;s spoken name: the module title and its headline value, such as &quot;CPU: 12.5%&quot;.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Close details</source>
        <translation>Details schließen</translation>
    </message>
    <message>
        <source>Append details</source>
        <translation>Details anfügen</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
</context>
<context>
    <name>quarno::TirelWiFiDetails</name>
    <message>
        <source>Signal / noise</source>
        <translation>Signal / Rauschen</translation>
    </message>
    <message>
        <source>Transmit link</source>
        <translation>Sendeverbindung</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>On</source>
        <comment>the radio is on</comment>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>the radio is off</comment>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Wi-Fi radio</source>
        <translation>WLAN-Funk</translation>
    </message>
    <message>
        <source>Local radio measurements. RSSI and noise use dBm; less negative signal is stronger. Signal-to-noise ratio is RSSI minus noise. Transmit rate is the negotiated link rate, not internet speed. Network name and location are not requested.</source>
        <translation>Lokale Funkmessungen. RSSI und Rauschen in dBm; ein weniger negatives Signal ist stärker. Der Signal-Rausch-Abstand ist RSSI minus Rauschen. Die Senderate ist die ausgehandelte Verbindungsrate, nicht die Internetgeschwindigkeit. Netzwerkname und Standort werden nicht abgefragt.</translation>
    </message>
    <message>
        <source>Wi-Fi radio measurements unavailable</source>
        <translation>Messwerte des WLAN-Funks nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>quarno::UpdateCycle</name>
    <message>
        <source>The update feed could not be reached. Check the connection to the internet and try again.</source>
        <translation>Die Aktualisierungsquelle war nicht erreichbar. Prüfen Sie die Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The update feed could not be read.</source>
        <translation>Die Aktualisierungsquelle ließ sich nicht lesen.</translation>
    </message>
    <message>
        <source>The update feed offers no usable download.</source>
        <translation>Die Aktualisierungsquelle bietet keinen brauchbaren Download an.</translation>
    </message>
    <message>
        <source>You&apos;re up to date.</source>
        <translation>Sie sind auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>The update could not be saved: the disk may be full.</source>
        <translation>Die Aktualisierung ließ sich nicht speichern: Der Datenträger ist womöglich voll.</translation>
    </message>
    <message>
        <source>The update could not be downloaded. Try again later.</source>
        <translation>Die Aktualisierung ließ sich nicht herunterladen. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The update is larger than the feed says.</source>
        <translation>Die Aktualisierung ist größer, als die Quelle angibt.</translation>
    </message>
    <message>
        <source>The update is smaller than the feed says.</source>
        <translation>Die Aktualisierung ist kleiner, als die Quelle angibt.</translation>
    </message>
    <message>
        <source>The update&apos;s signature is not valid.</source>
        <translation>Die Signatur der Aktualisierung ist ungültig.</translation>
    </message>
    <message>
        <source>The update could not be unpacked: the app&apos;s folder is not writable.</source>
        <translation>Die Aktualisierung ließ sich nicht entpacken: Der Ordner des Programms ist nicht beschreibbar.</translation>
    </message>
    <message>
        <source>The update is not the version the feed offers.</source>
        <translation>Die Aktualisierung ist nicht die Version, die die Quelle anbietet.</translation>
    </message>
    <message>
        <source>The update does not contain the app.</source>
        <translation>Die Aktualisierung enthält das Programm nicht.</translation>
    </message>
    <message>
        <source>The app&apos;s folder holds files that are not part of the app (%1); install the app in a folder of its own to update it.</source>
        <translation>Der Ordner des Programms enthält Dateien, die nicht zum Programm gehören (%1); installieren Sie das Programm in einem eigenen Ordner, um es zu aktualisieren.</translation>
    </message>
    <message>
        <source>The update was put off until later.</source>
        <translation>Die Aktualisierung wurde auf später verschoben.</translation>
    </message>
    <message>
        <source>The update was cancelled.</source>
        <translation>Die Aktualisierung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The new version could not be started; the installed copy was kept.</source>
        <translation>Die neue Version ließ sich nicht starten; die installierte Fassung wurde behalten.</translation>
    </message>
</context>
</TS>
