<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number of this build.</extracomment>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later).</source>
        <extracomment>GPL-3.0-or-later is the licence&apos;s identifier: it stays as it is.</extracomment>
        <translation>Freie Software unter der GNU General Public License, Version 3 oder neuer (GPL-3.0-or-later).</translation>
    </message>
    <message>
        <source>Reads a card UID from a PC/SC NFC reader (e.g. ACR1252U), converts it to a number, and types it into the focused app — for assigning cards to employees and unlocking the Odoo register.

Reader: %1</source>
        <extracomment>ACR1252U is a reader&apos;s model; Odoo a product&apos;s name. %1 is the reader&apos;s state, as the menu&apos;s first row shows it.</extracomment>
        <translation>Liest die UID einer Karte von einem PC/SC-NFC-Kartenleser (z. B. ACR1252U), macht daraus eine Nummer und tippt sie in die Anwendung im Vordergrund ein – um Mitarbeitern Karten zuzuordnen und die Odoo-Kasse zu entsperren.

Kartenleser: %1</translation>
    </message>
</context>
<context>
    <name>AffixDialog</name>
    <message>
        <source>Text before and after the number</source>
        <extracomment>Title of the window that edits the fixed texts typed around each card&apos;s number.</extracomment>
        <translation>Text vor und nach der Nummer</translation>
    </message>
    <message>
        <source>Before the number:</source>
        <translation>Vor der Nummer:</translation>
    </message>
    <message>
        <source>After the number:</source>
        <translation>Nach der Nummer:</translation>
    </message>
    <message>
        <source>The last card would be typed as:</source>
        <extracomment>Followed by exactly what would be typed for the last card read, prefix and suffix included.</extracomment>
        <translation>Die letzte Karte würde so eingetippt:</translation>
    </message>
    <message>
        <source>(no card read yet)</source>
        <extracomment>In place of the preview while no card has been read.</extracomment>
        <translation>(noch keine Karte gelesen)</translation>
    </message>
    <message>
        <source>The text before the number is refused: %1</source>
        <extracomment>%1 says what in the text cannot be typed.</extracomment>
        <translation>Der Text vor der Nummer wird abgelehnt: %1</translation>
    </message>
    <message>
        <source>The text after the number is refused: %1</source>
        <extracomment>%1 says what in the text cannot be typed.</extracomment>
        <translation>Der Text nach der Nummer wird abgelehnt: %1</translation>
    </message>
</context>
<context>
    <name>Alert</name>
    <message>
        <source>This card cannot be an Odoo badge</source>
        <translation>Diese Karte kann kein Odoo-Ausweis sein</translation>
    </message>
    <message>
        <source>Open Help</source>
        <extracomment>A button of the alert on why Vantari cannot type.</extracomment>
        <translation>Hilfe öffnen</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>A button of the alert on why Vantari cannot type: it closes the alert.</extracomment>
        <translation>Später</translation>
    </message>
    <message>
        <source>The help page could not be opened</source>
        <translation>Die Hilfeseite konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>No program to show it was found. Open this address in a web browser:

%1</source>
        <extracomment>%1 is the address of the help page.</extracomment>
        <translation>Es wurde kein Programm gefunden, das sie anzeigt. Öffnen Sie diese Adresse in einem Webbrowser:

%1</translation>
    </message>
    <message>
        <source>The help page is not installed. Reinstall Vantari to get it back.</source>
        <translation>Die Hilfeseite ist nicht installiert. Installieren Sie Vantari erneut, um sie wiederherzustellen.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>Vantari: not typing scans: cannot take the one-instance lock: %1</source>
        <extracomment>On the terminal when Vantari starts without its lock; %1 is the reason from the system.</extracomment>
        <translation>Vantari: Scans werden nicht eingetippt: Die Einzelinstanz-Sperre kann nicht gesetzt werden: %1</translation>
    </message>
    <message>
        <source>Vantari is already running.</source>
        <extracomment>On the terminal of a second start, which then ends.</extracomment>
        <translation>Vantari läuft bereits.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Vantari cannot write its settings file. Your changes apply until Vantari quits; the next change that can be written saves them all.</source>
        <translation>Vantari kann seine Einstellungsdatei nicht schreiben. Ihre Änderungen gelten, bis Vantari beendet wird; die nächste Änderung, die geschrieben werden kann, speichert sie alle.</translation>
    </message>
    <message>
        <source>Set by your administrator in %1</source>
        <extracomment>Tool tip of a menu row the administrator locked; %1 is the path of the administrator&apos;s file.</extracomment>
        <translation>Von Ihrem Administrator festgelegt in %1</translation>
    </message>
    <message>
        <source>Last scan: %1</source>
        <extracomment>%1 is the number typed for the last card, exactly as typed.</extracomment>
        <translation>Letzter Scan: %1</translation>
    </message>
    <message>
        <source>UID: %1</source>
        <extracomment>%1 is the last card&apos;s UID in hexadecimal.</extracomment>
        <translation>UID: %1</translation>
    </message>
    <message>
        <source>Type number on scan</source>
        <translation>Nummer beim Scan eintippen</translation>
    </message>
    <message>
        <source>Beep on scan</source>
        <translation>Signalton beim Scan</translation>
    </message>
    <message>
        <source>UID number format</source>
        <translation>Format der UID-Nummer</translation>
    </message>
    <message>
        <source>Normal byte order</source>
        <translation>Normale Bytereihenfolge</translation>
    </message>
    <message>
        <source>Reversed byte order</source>
        <translation>Umgekehrte Bytereihenfolge</translation>
    </message>
    <message>
        <source>Zero-pad to width</source>
        <extracomment>Heading of the rows that fill the number with leading zeros to a width.</extracomment>
        <translation>Mit Nullen auffüllen auf</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>zero fill</comment>
        <extracomment>The row that fills the number with no zeros.</extracomment>
        <translation>Aus</translation>
    </message>
    <message numerus="yes">
        <source>%n digits</source>
        <extracomment>A width of the zero fill.</extracomment>
        <translation>
            <numerusform>%n Stelle</numerusform>
            <numerusform>%n Stellen</numerusform>
        </translation>
    </message>
    <message>
        <source>After typing the number</source>
        <translation>Nach dem Eintippen der Nummer</translation>
    </message>
    <message>
        <source>Press Enter</source>
        <extracomment>The key pressed after the number; Enter as printed on the keyboard.</extracomment>
        <translation>Eingabetaste (Enter) drücken</translation>
    </message>
    <message>
        <source>Press Tab</source>
        <extracomment>The key pressed after the number; Tab as printed on the keyboard.</extracomment>
        <translation>Tab drücken</translation>
    </message>
    <message>
        <source>Nothing</source>
        <comment>pressed after the number</comment>
        <extracomment>No key is pressed after the number.</extracomment>
        <translation>Nichts</translation>
    </message>
    <message>
        <source>Number format</source>
        <translation>Nummernformat</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>A row of the number format submenu: %1 is the format&apos;s name, %2 the last card as it would be typed in it (or why it cannot be).</extracomment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Between facility and card</source>
        <translation>Zwischen Anlage und Karte</translation>
    </message>
    <message>
        <source>Comma (,)</source>
        <translation>Komma (,)</translation>
    </message>
    <message>
        <source>Colon (:)</source>
        <translation>Doppelpunkt (:)</translation>
    </message>
    <message>
        <source>No separator</source>
        <extracomment>Nothing between the facility code and the card number.</extracomment>
        <translation>Kein Trennzeichen</translation>
    </message>
    <message>
        <source>Hexadecimal letters</source>
        <translation>Hexadezimale Buchstaben</translation>
    </message>
    <message>
        <source>Upper case (DEADBEEF)</source>
        <extracomment>DEADBEEF is an example of what is typed: it stays as it is.</extracomment>
        <translation>Großbuchstaben (DEADBEEF)</translation>
    </message>
    <message>
        <source>Lower case (deadbeef)</source>
        <extracomment>deadbeef is an example of what is typed: it stays as it is.</extracomment>
        <translation>Kleinbuchstaben (deadbeef)</translation>
    </message>
    <message>
        <source>Between hexadecimal bytes</source>
        <translation>Zwischen hexadezimalen Bytes</translation>
    </message>
    <message>
        <source>Dash (-)</source>
        <translation>Bindestrich (-)</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>separator</comment>
        <extracomment>A space typed between the bytes.</extracomment>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>Skip cards with a random UID</source>
        <translation>Karten mit zufälliger UID überspringen</translation>
    </message>
    <message>
        <source>Text before and after…</source>
        <translation>Text vor und nach der Nummer…</translation>
    </message>
    <message>
        <source>⚠︎ This card gives a different number at each tap: it cannot serve as a badge</source>
        <translation>⚠︎ Diese Karte gibt bei jedem Auflegen eine andere Nummer: Sie taugt nicht als Ausweis</translation>
    </message>
    <message>
        <source>⚠︎ Skipped a card with a random UID (a new number at each tap)</source>
        <translation>⚠︎ Karte mit zufälliger UID übersprungen (bei jedem Auflegen eine neue Nummer)</translation>
    </message>
    <message>
        <source>Phones and some bank cards answer with a random UID (4 bytes starting with 08) that changes at every tap, so a badge assigned from it never matches again. Use a card with a fixed UID.</source>
        <extracomment>08 is the first byte of such a UID in hexadecimal.</extracomment>
        <translation>Telefone und manche Bankkarten antworten mit einer zufälligen UID (4 Bytes, beginnend mit 08), die sich bei jedem Auflegen ändert; ein damit zugeordneter Ausweis passt also nie wieder. Verwenden Sie eine Karte mit fester UID.</translation>
    </message>
    <message>
        <source>⚠︎ Not typed: this card’s number is too long for an Odoo badge</source>
        <translation>⚠︎ Nicht eingetippt: Die Nummer dieser Karte ist zu lang für einen Odoo-Ausweis</translation>
    </message>
    <message>
        <source>Odoo takes a Badge ID of at most 18 letters and digits; this card’s UID is longer than the 7 bytes that fit, so its number was not typed.

Use a card with a shorter UID, or choose another number format in the menu.</source>
        <extracomment>&quot;Badge ID&quot; is the name of the field in Odoo&apos;s own screens.</extracomment>
        <translation>Odoo nimmt eine Badge ID von höchstens 18 Buchstaben und Ziffern; die UID dieser Karte ist länger als die 7 Bytes, die hineinpassen, deshalb wurde ihre Nummer nicht eingetippt.

Verwenden Sie eine Karte mit kürzerer UID, oder wählen Sie im Menü ein anderes Nummernformat.</translation>
    </message>
    <message>
        <source>Copy last number</source>
        <translation>Letzte Nummer kopieren</translation>
    </message>
    <message>
        <source>Type last number now</source>
        <translation>Letzte Nummer jetzt eintippen</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Beim Anmelden öffnen</translation>
    </message>
    <message>
        <source>About Vantari</source>
        <translation>Über Vantari</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Readers</source>
        <extracomment>The submenu listing the card readers, one row each.</extracomment>
        <translation>Kartenleser</translation>
    </message>
    <message>
        <source>%1 (not a badge reader)</source>
        <extracomment>A row of the Readers submenu; %1 is the reader&apos;s name.</extracomment>
        <translation>%1 (kein Ausweisleser)</translation>
    </message>
    <message>
        <source>The card in this slot is a contact card or a security key (a SAM, a YubiKey), not a badge. Vantari reads badges here again once that card is taken out.</source>
        <extracomment>SAM (a secure access module) and YubiKey are names that stay as they are.</extracomment>
        <translation>Die Karte in diesem Steckplatz ist eine Kontaktkarte oder ein Sicherheitsschlüssel (ein SAM, ein YubiKey), kein Ausweis. Vantari liest hier wieder Ausweise, sobald diese Karte entnommen ist.</translation>
    </message>
    <message>
        <source>Reader beeps on each card</source>
        <extracomment>A switch for the beep the card reader itself makes, not Vantari&apos;s sound.</extracomment>
        <translation>Kartenleser gibt bei jeder Karte einen Signalton</translation>
    </message>
    <message>
        <source>Reader beeps on each card (no connected reader can be told)</source>
        <extracomment>The same switch, disabled while no connected reader can be told to beep or not.</extracomment>
        <translation>Kartenleser gibt bei jeder Karte einen Signalton (kein angeschlossener Kartenleser lässt sich einstellen)</translation>
    </message>
    <message>
        <source>Vantari can switch the beep of ACS ACR122U, ACR1252U and ACR1552U readers; the other readers keep their own behaviour.</source>
        <extracomment>ACS ACR122U, ACR1252U and ACR1552U are readers&apos; models and stay as they are.</extracomment>
        <translation>Vantari kann den Signalton der Kartenleser ACS ACR122U, ACR1252U und ACR1552U schalten; die anderen Kartenleser behalten ihr eigenes Verhalten.</translation>
    </message>
    <message>
        <source>Reader beeps on each card (the reader’s driver refuses the command)</source>
        <extracomment>The same switch, disabled while the card service&apos;s driver refuses to pass the command on.</extracomment>
        <translation>Kartenleser gibt bei jeder Karte einen Signalton (der Treiber des Kartenlesers lehnt den Befehl ab)</translation>
    </message>
    <message>
        <source>The card service’s reader driver does not pass commands on to the reader. An administrator allows them in the driver’s settings; the help page says how.</source>
        <translation>Der Kartenleser-Treiber des Kartendienstes gibt keine Befehle an den Kartenleser weiter. Ein Administrator erlaubt sie in den Einstellungen des Treibers; die Hilfeseite erklärt, wie.</translation>
    </message>
    <message>
        <source>How an administrator allows it…</source>
        <extracomment>A row that opens the help page at the section on the driver&apos;s setting.</extracomment>
        <translation>Wie ein Administrator es erlaubt…</translation>
    </message>
    <message>
        <source>Same card again</source>
        <extracomment>The submenu of what happens when the card just typed is presented again.</extracomment>
        <translation>Dieselbe Karte erneut</translation>
    </message>
    <message>
        <source>Type it every time</source>
        <extracomment>The same card is typed again at each tap.</extracomment>
        <translation>Jedes Mal eintippen</translation>
    </message>
    <message>
        <source>Ignore for 5 seconds</source>
        <extracomment>The same card is not typed again within 5 seconds of leaving the reader.</extracomment>
        <translation>5 Sekunden lang ignorieren</translation>
    </message>
    <message>
        <source>Ignore for 1 minute</source>
        <extracomment>The same card is not typed again within 1 minute of leaving the reader.</extracomment>
        <translation>1 Minute lang ignorieren</translation>
    </message>
</context>
<context>
    <name>MissingTrayNotice</name>
    <message>
        <source>Vantari has no tray icon in GNOME</source>
        <extracomment>Notification title. &quot;GNOME&quot; is the desktop&apos;s name.</extracomment>
        <translation>Vantari hat in GNOME kein Symbol im Infobereich</translation>
    </message>
    <message>
        <source>GNOME shows tray icons only with the AppIndicator extension. Install the package gnome-shell-extension-appindicator, turn the extension on in Extensions, then log out and in. Until then scanned cards are still typed.</source>
        <extracomment>Notification text. &quot;AppIndicator&quot; and &quot;Extensions&quot; are what GNOME calls them in the user&apos;s language; the package name stays as it is.</extracomment>
        <translation>GNOME zeigt Symbole im Infobereich nur mit der Erweiterung AppIndicator. Installieren Sie das Paket gnome-shell-extension-appindicator, schalten Sie die Erweiterung in »Erweiterungen« ein und melden Sie sich dann ab und wieder an. Bis dahin werden gelesene Karten trotzdem eingetippt.</translation>
    </message>
</context>
<context>
    <name>NumberFormat</name>
    <message>
        <source>Decimal</source>
        <translation>Dezimal</translation>
    </message>
    <message>
        <source>Lowest 3 bytes</source>
        <extracomment>The number made of the card UID&apos;s lowest 3 bytes.</extracomment>
        <translation>Niedrigste 3 Bytes</translation>
    </message>
    <message>
        <source>Lowest 4 bytes</source>
        <translation>Niedrigste 4 Bytes</translation>
    </message>
    <message>
        <source>Facility,card</source>
        <extracomment>The facility code and the card number, as an access control system keeps them.</extracomment>
        <translation>Anlage,Karte</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>Hexadezimal</translation>
    </message>
    <message>
        <source>Odoo cashier badge</source>
        <extracomment>Odoo is a product&apos;s name; a cashier badge is what Odoo&apos;s point of sale unlocks with.</extracomment>
        <translation>Odoo-Kassiererausweis</translation>
    </message>
    <message>
        <source>too long for an Odoo badge</source>
        <extracomment>Shown in place of the last card&apos;s number, after the format&apos;s name.</extracomment>
        <translation>zu lang für einen Odoo-Ausweis</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>Service</name>
    <message>
        <source>Card service (pcscd) is not running</source>
        <translation>Der Kartendienst (pcscd) läuft nicht</translation>
    </message>
    <message>
        <source>Start it: sudo systemctl start pcscd.socket</source>
        <translation>Starten Sie ihn: sudo systemctl start pcscd.socket</translation>
    </message>
    <message>
        <source>Vantari reads cards through pcscd, the PC/SC card service. Install the package “pcscd” and start it with “sudo systemctl enable --now pcscd.socket”; Vantari finds it within a few seconds.

%1</source>
        <extracomment>%1 is the card service&apos;s own report (a library call and an error), in English.</extracomment>
        <translation>Vantari liest Karten über pcscd, den PC/SC-Kartendienst. Installieren Sie das Paket »pcscd« und starten Sie es mit »sudo systemctl enable --now pcscd.socket«; Vantari findet es innerhalb weniger Sekunden.

%1</translation>
    </message>
    <message>
        <source>Card service (pcscd) refuses this session</source>
        <translation>Der Kartendienst (pcscd) weist diese Sitzung ab</translation>
    </message>
    <message>
        <source>How an administrator allows it…</source>
        <extracomment>Opens the help page&apos;s section on the access rule.</extracomment>
        <translation>Wie ein Administrator es erlaubt…</translation>
    </message>
    <message>
        <source>pcscd, the PC/SC card service, is running, but its access policy (polkit) does not let this session use the card readers: by default only the active session at the computer may. A remote, kiosk or background session needs a polkit rule that an administrator installs; choose “How an administrator allows it” to see it.

%1</source>
        <extracomment>The quoted words are the menu row “How an administrator allows it…”, as translated; %1 is the card service&apos;s own report, in English.</extracomment>
        <translation>pcscd, der PC/SC-Kartendienst, läuft, aber seine Zugriffsregeln (polkit) lassen diese Sitzung die Kartenleser nicht verwenden: Standardmäßig darf das nur die aktive Sitzung am Rechner. Eine entfernte, Kiosk- oder Hintergrundsitzung braucht eine polkit-Regel, die ein Administrator installiert; wählen Sie »Wie ein Administrator es erlaubt«, um sie zu sehen.

%1</translation>
    </message>
    <message>
        <source>Card service (pcscd) cannot be used</source>
        <translation>Der Kartendienst (pcscd) kann nicht verwendet werden</translation>
    </message>
    <message>
        <source>Restart it: sudo systemctl restart pcscd (error 0x%1)</source>
        <extracomment>%1 is the PC/SC error code in hexadecimal (8 digits).</extracomment>
        <translation>Starten Sie ihn neu: sudo systemctl restart pcscd (Fehler 0x%1)</translation>
    </message>
    <message>
        <source>Vantari could not open a connection to pcscd, the PC/SC card service. Restarting the service usually helps; Vantari finds it again within a second.

%1</source>
        <extracomment>%1 is the card service&apos;s own report, in English.</extracomment>
        <translation>Vantari konnte keine Verbindung zu pcscd, dem PC/SC-Kartendienst, herstellen. Ein Neustart des Dienstes hilft meist; Vantari findet ihn innerhalb einer Sekunde wieder.

%1</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>⚠︎ Not typing scans: no one-instance lock: %1</source>
        <extracomment>A menu row and a line of the icon&apos;s tool tip; %1 is the reason from the system.</extracomment>
        <translation>⚠︎ Scans werden nicht eingetippt: keine Einzelinstanz-Sperre: %1</translation>
    </message>
    <message>
        <source>⚠︎ Changes will not be kept: %1</source>
        <extracomment>A menu row and a line of the icon&apos;s tool tip; %1 is the reason the settings file cannot be written, from the system.</extracomment>
        <translation>⚠︎ Änderungen werden nicht behalten: %1</translation>
    </message>
    <message>
        <source>Vantari — %1</source>
        <extracomment>The first line of the icon&apos;s tool tip; %1 is the first row of the menu.</extracomment>
        <translation>Vantari — %1</translation>
    </message>
    <message>
        <source>Starting…</source>
        <extracomment>The menu&apos;s first row until the reader has looked for readers.</extracomment>
        <translation>Wird gestartet…</translation>
    </message>
    <message>
        <source>Typing through XTEST (X11)</source>
        <translation>Eintippen über XTEST (X11)</translation>
    </message>
    <message>
        <source>Typing through the compositor’s virtual keyboard</source>
        <translation>Eintippen über die virtuelle Tastatur des Compositors</translation>
    </message>
    <message>
        <source>Typing through the desktop’s remote-control portal</source>
        <translation>Eintippen über das Fernsteuerungsportal des Desktops</translation>
    </message>
    <message>
        <source>Typing through a virtual keyboard (/dev/uinput)</source>
        <translation>Eintippen über eine virtuelle Tastatur (/dev/uinput)</translation>
    </message>
    <message>
        <source>Typing is off (“Type on scan”)</source>
        <extracomment>The quoted words name the menu row “Type number on scan”, as translated.</extracomment>
        <translation>Eintippen ist aus (»Nummer beim Scan eintippen«)</translation>
    </message>
    <message>
        <source>Reader: %1</source>
        <extracomment>The menu&apos;s first row while one badge reader is connected; %1 is the reader&apos;s name.</extracomment>
        <translation>Kartenleser: %1</translation>
    </message>
    <message>
        <source>Card not read: %1, hold it still</source>
        <extracomment>A card was noticed but its number could not be read; %1 is the reader&apos;s name.</extracomment>
        <translation>Karte nicht gelesen: %1, halten Sie sie ruhig</translation>
    </message>
    <message>
        <source>Card still on %1: not typed again</source>
        <extracomment>The card that was just typed is still lying on the reader; %1 is the reader&apos;s name.</extracomment>
        <translation>Karte liegt noch auf %1: nicht erneut eingetippt</translation>
    </message>
    <message>
        <source>Same card again: not typed</source>
        <extracomment>The same card was presented again within the pause the user chose, so it was not typed.</extracomment>
        <translation>Dieselbe Karte erneut: nicht eingetippt</translation>
    </message>
    <message>
        <source>No reader connected</source>
        <translation>Kein Kartenleser angeschlossen</translation>
    </message>
    <message>
        <source>1 reader connected</source>
        <extracomment>Exactly one badge reader is connected but it is not named here.</extracomment>
        <translation>1 Kartenleser angeschlossen</translation>
    </message>
    <message numerus="yes">
        <source>%n readers connected</source>
        <extracomment>Shown for two or more badge readers.</extracomment>
        <translation>
            <numerusform>%n Kartenleser angeschlossen</numerusform>
            <numerusform>%n Kartenleser angeschlossen</numerusform>
        </translation>
    </message>
    <message>
        <source>Reader error: %1</source>
        <extracomment>Waiting for cards failed; the card service is asked again after a pause. %1 is the failed call and the service&apos;s own error, in English.</extracomment>
        <translation>Kartenleserfehler: %1</translation>
    </message>
    <message>
        <source>Card not answering on %1</source>
        <extracomment>A card held to the reader %1 stopped answering in the middle of being read.</extracomment>
        <translation>Karte auf %1 antwortet nicht</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <source>Vantari is already running: its menu is behind the icon in the panel.</source>
        <extracomment>A notification when Vantari is started while it already runs.</extracomment>
        <translation>Vantari läuft bereits: Sein Menü liegt hinter dem Symbol in der Leiste.</translation>
    </message>
</context>
<context>
    <name>Typing</name>
    <message>
        <source>⚠︎ Cannot type: no desktop session</source>
        <translation>⚠︎ Eintippen nicht möglich: keine Desktop-Sitzung</translation>
    </message>
    <message>
        <source>Vantari cannot type here</source>
        <translation>Vantari kann hier nicht eintippen</translation>
    </message>
    <message>
        <source>Neither an X11 display nor a Wayland compositor could be reached, so numbers cannot be typed.

Start Vantari from within your desktop session (from the applications menu or “Open at login”), then scan again.</source>
        <extracomment>“Open at login” is the menu row of that name, as translated.</extracomment>
        <translation>Weder eine X11-Anzeige noch ein Wayland-Compositor war erreichbar, deshalb können keine Nummern eingetippt werden.

Starten Sie Vantari in Ihrer Desktop-Sitzung (aus dem Anwendungsmenü oder über »Beim Anmelden öffnen«) und scannen Sie dann erneut.</translation>
    </message>
    <message>
        <source>⚠︎ Cannot type: the X server lacks XTEST</source>
        <translation>⚠︎ Eintippen nicht möglich: Dem X-Server fehlt XTEST</translation>
    </message>
    <message>
        <source>This X server does not offer the XTEST extension, which Vantari types through.

Start the X server with XTEST enabled (remove “-extension XTEST” from its options), then log in again and scan again.</source>
        <extracomment>“-extension XTEST” is an option of the X server: it stays as it is.</extracomment>
        <translation>Dieser X-Server bietet die Erweiterung XTEST nicht an, über die Vantari eintippt.

Starten Sie den X-Server mit XTEST (entfernen Sie »-extension XTEST« aus seinen Optionen), melden Sie sich dann neu an und scannen Sie erneut.</translation>
    </message>
    <message>
        <source>⚠︎ Typing not allowed by the desktop</source>
        <translation>⚠︎ Eintippen vom Desktop nicht erlaubt</translation>
    </message>
    <message>
        <source>Typing was not allowed</source>
        <translation>Das Eintippen wurde nicht erlaubt</translation>
    </message>
    <message>
        <source>On Wayland, Vantari types through the desktop’s remote-control request, and that request was declined or has ended.

Choose “Open Help”: the desktop asks again; allow it to control the keyboard, then scan again.</source>
        <extracomment>“Open Help” is the alert&apos;s button of that name, as translated.</extracomment>
        <translation>Unter Wayland tippt Vantari über die Fernsteuerungsanfrage des Desktops ein, und diese Anfrage wurde abgelehnt oder ist beendet.

Wählen Sie »Hilfe öffnen«: Der Desktop fragt erneut; erlauben Sie ihm, die Tastatur zu steuern, und scannen Sie dann erneut.</translation>
    </message>
    <message>
        <source>⚠︎ Cannot type: install vantari-uinput for /dev/uinput</source>
        <extracomment>vantari-uinput is the name of a package: it stays as it is.</extracomment>
        <translation>⚠︎ Eintippen nicht möglich: Installieren Sie vantari-uinput für /dev/uinput</translation>
    </message>
    <message>
        <source>Vantari cannot type yet</source>
        <translation>Vantari kann noch nicht eintippen</translation>
    </message>
    <message>
        <source>In this Wayland session Vantari types through a virtual keyboard (/dev/uinput), which this user may not open yet. This desktop offers neither a virtual keyboard protocol nor the remote-control portal.

Install the package vantari-uinput (its rule grants access to the user at the seat), then log out and in again, and scan again.</source>
        <translation>In dieser Wayland-Sitzung tippt Vantari über eine virtuelle Tastatur (/dev/uinput) ein, die dieser Benutzer noch nicht öffnen darf. Dieser Desktop bietet weder ein Protokoll für virtuelle Tastaturen noch das Fernsteuerungsportal.

Installieren Sie das Paket vantari-uinput (seine Regel gibt dem Benutzer am Arbeitsplatz Zugriff), melden Sie sich ab und wieder an und scannen Sie erneut.</translation>
    </message>
    <message>
        <source>⚠︎ Typing stopped: the virtual keyboard failed</source>
        <translation>⚠︎ Eintippen gestoppt: Die virtuelle Tastatur ist ausgefallen</translation>
    </message>
    <message>
        <source>Typing stopped</source>
        <translation>Eintippen gestoppt</translation>
    </message>
    <message>
        <source>The virtual keyboard (/dev/uinput) stopped taking key presses.

Quit Vantari and start it again, then scan again.</source>
        <translation>Die virtuelle Tastatur (/dev/uinput) nimmt keine Tastendrücke mehr an.

Beenden Sie Vantari, starten Sie es erneut und scannen Sie dann erneut.</translation>
    </message>
</context>
</TS>
