<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number of this build.</extracomment>
        <translation>Versie %1</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later).</source>
        <extracomment>GPL-3.0-or-later is the licence&apos;s identifier: it stays as it is.</extracomment>
        <translation>Vrije software onder de GNU General Public License, versie 3 of later (GPL-3.0-or-later).</translation>
    </message>
    <message>
        <source>Reads a card UID from a PC/SC NFC reader (e.g. ACR1252U), converts it to a number, and types it into the focused app — for assigning cards to employees and unlocking the Odoo register.

Reader: %1</source>
        <extracomment>ACR1252U is a reader&apos;s model; Odoo a product&apos;s name. %1 is the reader&apos;s state, as the menu&apos;s first row shows it.</extracomment>
        <translation>Leest de UID van een kaart via een PC/SC-NFC-kaartlezer (bijv. ACR1252U), zet die om in een nummer en typt het in de actieve toepassing — om kaarten aan medewerkers toe te wijzen en de Odoo-kassa te ontgrendelen.

Kaartlezer: %1</translation>
    </message>
</context>
<context>
    <name>AffixDialog</name>
    <message>
        <source>Text before and after the number</source>
        <extracomment>Title of the window that edits the fixed texts typed around each card&apos;s number.</extracomment>
        <translation>Tekst voor en na het nummer</translation>
    </message>
    <message>
        <source>Before the number:</source>
        <translation>Voor het nummer:</translation>
    </message>
    <message>
        <source>After the number:</source>
        <translation>Na het nummer:</translation>
    </message>
    <message>
        <source>The last card would be typed as:</source>
        <extracomment>Followed by exactly what would be typed for the last card read, prefix and suffix included.</extracomment>
        <translation>De laatste kaart zou zo worden getypt:</translation>
    </message>
    <message>
        <source>(no card read yet)</source>
        <extracomment>In place of the preview while no card has been read.</extracomment>
        <translation>(nog geen kaart gelezen)</translation>
    </message>
    <message>
        <source>The text before the number is refused: %1</source>
        <extracomment>%1 says what in the text cannot be typed.</extracomment>
        <translation>De tekst voor het nummer wordt geweigerd: %1</translation>
    </message>
    <message>
        <source>The text after the number is refused: %1</source>
        <extracomment>%1 says what in the text cannot be typed.</extracomment>
        <translation>De tekst na het nummer wordt geweigerd: %1</translation>
    </message>
</context>
<context>
    <name>Alert</name>
    <message>
        <source>This card cannot be an Odoo badge</source>
        <translation>Deze kaart kan geen Odoo-badge zijn</translation>
    </message>
    <message>
        <source>Open Help</source>
        <extracomment>A button of the alert on why Vantari cannot type.</extracomment>
        <translation>Hulp openen</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>A button of the alert on why Vantari cannot type: it closes the alert.</extracomment>
        <translation>Later</translation>
    </message>
    <message>
        <source>The help page could not be opened</source>
        <translation>De hulppagina kon niet worden geopend</translation>
    </message>
    <message>
        <source>No program to show it was found. Open this address in a web browser:

%1</source>
        <extracomment>%1 is the address of the help page.</extracomment>
        <translation>Er is geen programma gevonden om haar te tonen. Open dit adres in een webbrowser:

%1</translation>
    </message>
    <message>
        <source>The help page is not installed. Reinstall Vantari to get it back.</source>
        <translation>De hulppagina is niet geïnstalleerd. Installeer Vantari opnieuw om haar terug te krijgen.</translation>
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
        <translation>Vantari: scans worden niet getypt: de vergrendeling voor één instantie kan niet worden genomen: %1</translation>
    </message>
    <message>
        <source>Vantari is already running.</source>
        <extracomment>On the terminal of a second start, which then ends.</extracomment>
        <translation>Vantari draait al.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Vantari cannot write its settings file. Your changes apply until Vantari quits; the next change that can be written saves them all.</source>
        <translation>Vantari kan zijn instellingenbestand niet schrijven. Uw wijzigingen gelden tot Vantari afsluit; de volgende wijziging die wel geschreven kan worden, bewaart ze allemaal.</translation>
    </message>
    <message>
        <source>Set by your administrator in %1</source>
        <extracomment>Tool tip of a menu row the administrator locked; %1 is the path of the administrator&apos;s file.</extracomment>
        <translation>Ingesteld door uw beheerder in %1</translation>
    </message>
    <message>
        <source>Last scan: %1</source>
        <extracomment>%1 is the number typed for the last card, exactly as typed.</extracomment>
        <translation>Laatste scan: %1</translation>
    </message>
    <message>
        <source>UID: %1</source>
        <extracomment>%1 is the last card&apos;s UID in hexadecimal.</extracomment>
        <translation>UID: %1</translation>
    </message>
    <message>
        <source>Type number on scan</source>
        <translation>Nummer typen bij scan</translation>
    </message>
    <message>
        <source>Beep on scan</source>
        <translation>Pieptoon bij scan</translation>
    </message>
    <message>
        <source>UID number format</source>
        <translation>Formaat van het UID-nummer</translation>
    </message>
    <message>
        <source>Normal byte order</source>
        <translation>Normale bytevolgorde</translation>
    </message>
    <message>
        <source>Reversed byte order</source>
        <translation>Omgekeerde bytevolgorde</translation>
    </message>
    <message>
        <source>Zero-pad to width</source>
        <extracomment>Heading of the rows that fill the number with leading zeros to a width.</extracomment>
        <translation>Aanvullen met nullen tot</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>zero fill</comment>
        <extracomment>The row that fills the number with no zeros.</extracomment>
        <translation>Uit</translation>
    </message>
    <message numerus="yes">
        <source>%n digits</source>
        <extracomment>A width of the zero fill.</extracomment>
        <translation>
            <numerusform>%n cijfer</numerusform>
            <numerusform>%n cijfers</numerusform>
        </translation>
    </message>
    <message>
        <source>After typing the number</source>
        <translation>Na het typen van het nummer</translation>
    </message>
    <message>
        <source>Press Enter</source>
        <extracomment>The key pressed after the number; Enter as printed on the keyboard.</extracomment>
        <translation>Enter indrukken</translation>
    </message>
    <message>
        <source>Press Tab</source>
        <extracomment>The key pressed after the number; Tab as printed on the keyboard.</extracomment>
        <translation>Tab indrukken</translation>
    </message>
    <message>
        <source>Nothing</source>
        <comment>pressed after the number</comment>
        <extracomment>No key is pressed after the number.</extracomment>
        <translation>Niets</translation>
    </message>
    <message>
        <source>Number format</source>
        <translation>Nummerformaat</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>A row of the number format submenu: %1 is the format&apos;s name, %2 the last card as it would be typed in it (or why it cannot be).</extracomment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Between facility and card</source>
        <translation>Tussen locatie en kaart</translation>
    </message>
    <message>
        <source>Comma (,)</source>
        <translation>Komma (,)</translation>
    </message>
    <message>
        <source>Colon (:)</source>
        <translation>Dubbele punt (:)</translation>
    </message>
    <message>
        <source>No separator</source>
        <extracomment>Nothing between the facility code and the card number.</extracomment>
        <translation>Geen scheidingsteken</translation>
    </message>
    <message>
        <source>Hexadecimal letters</source>
        <translation>Hexadecimale letters</translation>
    </message>
    <message>
        <source>Upper case (DEADBEEF)</source>
        <extracomment>DEADBEEF is an example of what is typed: it stays as it is.</extracomment>
        <translation>Hoofdletters (DEADBEEF)</translation>
    </message>
    <message>
        <source>Lower case (deadbeef)</source>
        <extracomment>deadbeef is an example of what is typed: it stays as it is.</extracomment>
        <translation>Kleine letters (deadbeef)</translation>
    </message>
    <message>
        <source>Between hexadecimal bytes</source>
        <translation>Tussen hexadecimale bytes</translation>
    </message>
    <message>
        <source>Dash (-)</source>
        <translation>Streepje (-)</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>separator</comment>
        <extracomment>A space typed between the bytes.</extracomment>
        <translation>Spatie</translation>
    </message>
    <message>
        <source>Skip cards with a random UID</source>
        <translation>Kaarten met een willekeurige UID overslaan</translation>
    </message>
    <message>
        <source>Text before and after…</source>
        <translation>Tekst voor en na…</translation>
    </message>
    <message>
        <source>⚠︎ This card gives a different number at each tap: it cannot serve as a badge</source>
        <translation>⚠︎ Deze kaart geeft bij elke keer tegen de lezer houden een ander nummer: ze kan niet als badge dienen</translation>
    </message>
    <message>
        <source>⚠︎ Skipped a card with a random UID (a new number at each tap)</source>
        <translation>⚠︎ Kaart met een willekeurige UID overgeslagen (bij elke keer een nieuw nummer)</translation>
    </message>
    <message>
        <source>Phones and some bank cards answer with a random UID (4 bytes starting with 08) that changes at every tap, so a badge assigned from it never matches again. Use a card with a fixed UID.</source>
        <extracomment>08 is the first byte of such a UID in hexadecimal.</extracomment>
        <translation>Telefoons en sommige bankpassen antwoorden met een willekeurige UID (4 bytes die met 08 beginnen) die elke keer verandert, dus een badge die ermee is toegewezen, klopt nooit meer. Gebruik een kaart met een vaste UID.</translation>
    </message>
    <message>
        <source>⚠︎ Not typed: this card’s number is too long for an Odoo badge</source>
        <translation>⚠︎ Niet getypt: het nummer van deze kaart is te lang voor een Odoo-badge</translation>
    </message>
    <message>
        <source>Odoo takes a Badge ID of at most 18 letters and digits; this card’s UID is longer than the 7 bytes that fit, so its number was not typed.

Use a card with a shorter UID, or choose another number format in the menu.</source>
        <extracomment>&quot;Badge ID&quot; is the name of the field in Odoo&apos;s own screens.</extracomment>
        <translation>Odoo neemt een Badge ID van hoogstens 18 letters en cijfers; de UID van deze kaart is langer dan de 7 bytes die passen, dus het nummer is niet getypt.

Gebruik een kaart met een kortere UID, of kies in het menu een ander nummerformaat.</translation>
    </message>
    <message>
        <source>Copy last number</source>
        <translation>Laatste nummer kopiëren</translation>
    </message>
    <message>
        <source>Type last number now</source>
        <translation>Laatste nummer nu typen</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Openen bij aanmelden</translation>
    </message>
    <message>
        <source>About Vantari</source>
        <translation>Over Vantari</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Afsluiten</translation>
    </message>
    <message>
        <source>Readers</source>
        <extracomment>The submenu listing the card readers, one row each.</extracomment>
        <translation>Kaartlezers</translation>
    </message>
    <message>
        <source>%1 (not a badge reader)</source>
        <extracomment>A row of the Readers submenu; %1 is the reader&apos;s name.</extracomment>
        <translation>%1 (geen badgelezer)</translation>
    </message>
    <message>
        <source>The card in this slot is a contact card or a security key (a SAM, a YubiKey), not a badge. Vantari reads badges here again once that card is taken out.</source>
        <extracomment>SAM (a secure access module) and YubiKey are names that stay as they are.</extracomment>
        <translation>De kaart in deze sleuf is een contactkaart of een beveiligingssleutel (een SAM, een YubiKey), geen badge. Vantari leest hier weer badges zodra die kaart is verwijderd.</translation>
    </message>
    <message>
        <source>Reader beeps on each card</source>
        <extracomment>A switch for the beep the card reader itself makes, not Vantari&apos;s sound.</extracomment>
        <translation>Kaartlezer geeft bij elke kaart een pieptoon</translation>
    </message>
    <message>
        <source>Reader beeps on each card (no connected reader can be told)</source>
        <extracomment>The same switch, disabled while no connected reader can be told to beep or not.</extracomment>
        <translation>Kaartlezer geeft bij elke kaart een pieptoon (geen aangesloten kaartlezer kan dit instellen)</translation>
    </message>
    <message>
        <source>Vantari can switch the beep of ACS ACR122U, ACR1252U and ACR1552U readers; the other readers keep their own behaviour.</source>
        <extracomment>ACS ACR122U, ACR1252U and ACR1552U are readers&apos; models and stay as they are.</extracomment>
        <translation>Vantari kan de pieptoon van de kaartlezers ACS ACR122U, ACR1252U en ACR1552U schakelen; andere kaartlezers houden hun eigen gedrag.</translation>
    </message>
    <message>
        <source>Reader beeps on each card (the reader’s driver refuses the command)</source>
        <extracomment>The same switch, disabled while the card service&apos;s driver refuses to pass the command on.</extracomment>
        <translation>Kaartlezer geeft bij elke kaart een pieptoon (het stuurprogramma van de kaartlezer weigert de opdracht)</translation>
    </message>
    <message>
        <source>The card service’s reader driver does not pass commands on to the reader. An administrator allows them in the driver’s settings; the help page says how.</source>
        <translation>Het kaartlezerstuurprogramma van de kaartdienst geeft geen opdrachten door aan de kaartlezer. Een beheerder staat ze toe in de instellingen van het stuurprogramma; de hulppagina legt uit hoe.</translation>
    </message>
    <message>
        <source>How an administrator allows it…</source>
        <extracomment>A row that opens the help page at the section on the driver&apos;s setting.</extracomment>
        <translation>Hoe een beheerder het toestaat…</translation>
    </message>
    <message>
        <source>Same card again</source>
        <extracomment>The submenu of what happens when the card just typed is presented again.</extracomment>
        <translation>Dezelfde kaart opnieuw</translation>
    </message>
    <message>
        <source>Type it every time</source>
        <extracomment>The same card is typed again at each tap.</extracomment>
        <translation>Elke keer typen</translation>
    </message>
    <message>
        <source>Ignore for 5 seconds</source>
        <extracomment>The same card is not typed again within 5 seconds of leaving the reader.</extracomment>
        <translation>5 seconden negeren</translation>
    </message>
    <message>
        <source>Ignore for 1 minute</source>
        <extracomment>The same card is not typed again within 1 minute of leaving the reader.</extracomment>
        <translation>1 minuut negeren</translation>
    </message>
</context>
<context>
    <name>MissingTrayNotice</name>
    <message>
        <source>Vantari has no tray icon in GNOME</source>
        <extracomment>Notification title. &quot;GNOME&quot; is the desktop&apos;s name.</extracomment>
        <translation>Vantari heeft geen pictogram in het systeemvak van GNOME</translation>
    </message>
    <message>
        <source>GNOME shows tray icons only with the AppIndicator extension. Install the package gnome-shell-extension-appindicator, turn the extension on in Extensions, then log out and in. Until then scanned cards are still typed.</source>
        <extracomment>Notification text. &quot;AppIndicator&quot; and &quot;Extensions&quot; are what GNOME calls them in the user&apos;s language; the package name stays as it is.</extracomment>
        <translation>GNOME toont pictogrammen in het systeemvak alleen met de uitbreiding AppIndicator. Installeer het pakket gnome-shell-extension-appindicator, schakel de uitbreiding in bij Uitbreidingen en meld u daarna af en weer aan. Tot dan worden gelezen kaarten gewoon getypt.</translation>
    </message>
</context>
<context>
    <name>NumberFormat</name>
    <message>
        <source>Decimal</source>
        <translation>Decimaal</translation>
    </message>
    <message>
        <source>Lowest 3 bytes</source>
        <extracomment>The number made of the card UID&apos;s lowest 3 bytes.</extracomment>
        <translation>Laagste 3 bytes</translation>
    </message>
    <message>
        <source>Lowest 4 bytes</source>
        <translation>Laagste 4 bytes</translation>
    </message>
    <message>
        <source>Facility,card</source>
        <extracomment>The facility code and the card number, as an access control system keeps them.</extracomment>
        <translation>Locatie,kaart</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>Hexadecimaal</translation>
    </message>
    <message>
        <source>Odoo cashier badge</source>
        <extracomment>Odoo is a product&apos;s name; a cashier badge is what Odoo&apos;s point of sale unlocks with.</extracomment>
        <translation>Odoo-kassiersbadge</translation>
    </message>
    <message>
        <source>too long for an Odoo badge</source>
        <extracomment>Shown in place of the last card&apos;s number, after the format&apos;s name.</extracomment>
        <translation>te lang voor een Odoo-badge</translation>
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
        <translation>De kaartdienst (pcscd) draait niet</translation>
    </message>
    <message>
        <source>Start it: sudo systemctl start pcscd.socket</source>
        <translation>Start hem: sudo systemctl start pcscd.socket</translation>
    </message>
    <message>
        <source>Vantari reads cards through pcscd, the PC/SC card service. Install the package “pcscd” and start it with “sudo systemctl enable --now pcscd.socket”; Vantari finds it within a few seconds.

%1</source>
        <extracomment>%1 is the card service&apos;s own report (a library call and an error), in English.</extracomment>
        <translation>Vantari leest kaarten via pcscd, de PC/SC-kaartdienst. Installeer het pakket ‘pcscd’ en start het met ‘sudo systemctl enable --now pcscd.socket’; Vantari vindt het binnen enkele seconden.

%1</translation>
    </message>
    <message>
        <source>Card service (pcscd) refuses this session</source>
        <translation>De kaartdienst (pcscd) weigert deze sessie</translation>
    </message>
    <message>
        <source>How an administrator allows it…</source>
        <extracomment>Opens the help page&apos;s section on the access rule.</extracomment>
        <translation>Hoe een beheerder het toestaat…</translation>
    </message>
    <message>
        <source>pcscd, the PC/SC card service, is running, but its access policy (polkit) does not let this session use the card readers: by default only the active session at the computer may. A remote, kiosk or background session needs a polkit rule that an administrator installs; choose “How an administrator allows it” to see it.

%1</source>
        <extracomment>The quoted words are the menu row “How an administrator allows it…”, as translated; %1 is the card service&apos;s own report, in English.</extracomment>
        <translation>pcscd, de PC/SC-kaartdienst, draait, maar zijn toegangsbeleid (polkit) laat deze sessie de kaartlezers niet gebruiken: standaard mag alleen de actieve sessie aan de computer dat. Een sessie op afstand, een kiosksessie of een achtergrondsessie heeft een polkit-regel nodig die een beheerder installeert; kies ‘Hoe een beheerder het toestaat’ om die te zien.

%1</translation>
    </message>
    <message>
        <source>Card service (pcscd) cannot be used</source>
        <translation>De kaartdienst (pcscd) kan niet worden gebruikt</translation>
    </message>
    <message>
        <source>Restart it: sudo systemctl restart pcscd (error 0x%1)</source>
        <extracomment>%1 is the PC/SC error code in hexadecimal (8 digits).</extracomment>
        <translation>Herstart hem: sudo systemctl restart pcscd (fout 0x%1)</translation>
    </message>
    <message>
        <source>Vantari could not open a connection to pcscd, the PC/SC card service. Restarting the service usually helps; Vantari finds it again within a second.

%1</source>
        <extracomment>%1 is the card service&apos;s own report, in English.</extracomment>
        <translation>Vantari kon geen verbinding maken met pcscd, de PC/SC-kaartdienst. Het herstarten van de dienst helpt meestal; Vantari vindt hem binnen een seconde terug.

%1</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>⚠︎ Not typing scans: no one-instance lock: %1</source>
        <extracomment>A menu row and a line of the icon&apos;s tool tip; %1 is the reason from the system.</extracomment>
        <translation>⚠︎ Scans worden niet getypt: geen vergrendeling voor één instantie: %1</translation>
    </message>
    <message>
        <source>⚠︎ Changes will not be kept: %1</source>
        <extracomment>A menu row and a line of the icon&apos;s tool tip; %1 is the reason the settings file cannot be written, from the system.</extracomment>
        <translation>⚠︎ Wijzigingen worden niet bewaard: %1</translation>
    </message>
    <message>
        <source>Vantari — %1</source>
        <extracomment>The first line of the icon&apos;s tool tip; %1 is the first row of the menu.</extracomment>
        <translation>Vantari — %1</translation>
    </message>
    <message>
        <source>Starting…</source>
        <extracomment>The menu&apos;s first row until the reader has looked for readers.</extracomment>
        <translation>Bezig met starten…</translation>
    </message>
    <message>
        <source>Typing through XTEST (X11)</source>
        <translation>Typen via XTEST (X11)</translation>
    </message>
    <message>
        <source>Typing through the compositor’s virtual keyboard</source>
        <translation>Typen via het virtuele toetsenbord van de compositor</translation>
    </message>
    <message>
        <source>Typing through the desktop’s remote-control portal</source>
        <translation>Typen via het portaal voor bediening op afstand van het bureaublad</translation>
    </message>
    <message>
        <source>Typing through a virtual keyboard (/dev/uinput)</source>
        <translation>Typen via een virtueel toetsenbord (/dev/uinput)</translation>
    </message>
    <message>
        <source>Typing is off (“Type on scan”)</source>
        <extracomment>The quoted words name the menu row “Type number on scan”, as translated.</extracomment>
        <translation>Typen staat uit (‘Nummer typen bij scan’)</translation>
    </message>
    <message>
        <source>Reader: %1</source>
        <extracomment>The menu&apos;s first row while one badge reader is connected; %1 is the reader&apos;s name.</extracomment>
        <translation>Kaartlezer: %1</translation>
    </message>
    <message>
        <source>Card not read: %1, hold it still</source>
        <extracomment>A card was noticed but its number could not be read; %1 is the reader&apos;s name.</extracomment>
        <translation>Kaart niet gelezen: %1, houd haar stil</translation>
    </message>
    <message>
        <source>Card still on %1: not typed again</source>
        <extracomment>The card that was just typed is still lying on the reader; %1 is the reader&apos;s name.</extracomment>
        <translation>Kaart nog op %1: niet opnieuw getypt</translation>
    </message>
    <message>
        <source>Same card again: not typed</source>
        <extracomment>The same card was presented again within the pause the user chose, so it was not typed.</extracomment>
        <translation>Dezelfde kaart opnieuw: niet getypt</translation>
    </message>
    <message>
        <source>No reader connected</source>
        <translation>Geen kaartlezer aangesloten</translation>
    </message>
    <message>
        <source>1 reader connected</source>
        <extracomment>Exactly one badge reader is connected but it is not named here.</extracomment>
        <translation>1 kaartlezer aangesloten</translation>
    </message>
    <message numerus="yes">
        <source>%n readers connected</source>
        <extracomment>Shown for two or more badge readers.</extracomment>
        <translation>
            <numerusform>%n kaartlezer aangesloten</numerusform>
            <numerusform>%n kaartlezers aangesloten</numerusform>
        </translation>
    </message>
    <message>
        <source>Reader error: %1</source>
        <extracomment>Waiting for cards failed; the card service is asked again after a pause. %1 is the failed call and the service&apos;s own error, in English.</extracomment>
        <translation>Fout van de kaartlezer: %1</translation>
    </message>
    <message>
        <source>Card not answering on %1</source>
        <extracomment>A card held to the reader %1 stopped answering in the middle of being read.</extracomment>
        <translation>Kaart op %1 antwoordt niet</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <source>Vantari is already running: its menu is behind the icon in the panel.</source>
        <extracomment>A notification when Vantari is started while it already runs.</extracomment>
        <translation>Vantari draait al: het menu zit achter het pictogram in het paneel.</translation>
    </message>
</context>
<context>
    <name>Typing</name>
    <message>
        <source>⚠︎ Cannot type: no desktop session</source>
        <translation>⚠︎ Kan niet typen: geen bureaubladsessie</translation>
    </message>
    <message>
        <source>Vantari cannot type here</source>
        <translation>Vantari kan hier niet typen</translation>
    </message>
    <message>
        <source>Neither an X11 display nor a Wayland compositor could be reached, so numbers cannot be typed.

Start Vantari from within your desktop session (from the applications menu or “Open at login”), then scan again.</source>
        <extracomment>“Open at login” is the menu row of that name, as translated.</extracomment>
        <translation>Er was geen X11-scherm en geen Wayland-compositor bereikbaar, dus kunnen er geen nummers worden getypt.

Start Vantari vanuit uw bureaubladsessie (vanuit het toepassingenmenu of met ‘Openen bij aanmelden’) en scan dan opnieuw.</translation>
    </message>
    <message>
        <source>⚠︎ Cannot type: the X server lacks XTEST</source>
        <translation>⚠︎ Kan niet typen: de X-server mist XTEST</translation>
    </message>
    <message>
        <source>This X server does not offer the XTEST extension, which Vantari types through.

Start the X server with XTEST enabled (remove “-extension XTEST” from its options), then log in again and scan again.</source>
        <extracomment>“-extension XTEST” is an option of the X server: it stays as it is.</extracomment>
        <translation>Deze X-server biedt de uitbreiding XTEST niet aan, waarlangs Vantari typt.

Start de X-server met XTEST ingeschakeld (verwijder ‘-extension XTEST’ uit zijn opties), meld u opnieuw aan en scan opnieuw.</translation>
    </message>
    <message>
        <source>⚠︎ Typing not allowed by the desktop</source>
        <translation>⚠︎ Typen niet toegestaan door het bureaublad</translation>
    </message>
    <message>
        <source>Typing was not allowed</source>
        <translation>Typen is niet toegestaan</translation>
    </message>
    <message>
        <source>On Wayland, Vantari types through the desktop’s remote-control request, and that request was declined or has ended.

Choose “Open Help”: the desktop asks again; allow it to control the keyboard, then scan again.</source>
        <extracomment>“Open Help” is the alert&apos;s button of that name, as translated.</extracomment>
        <translation>Onder Wayland typt Vantari via het verzoek om bediening op afstand van het bureaublad, en dat verzoek is geweigerd of beëindigd.

Kies ‘Hulp openen’: het bureaublad vraagt het opnieuw; sta toe dat het het toetsenbord bedient en scan dan opnieuw.</translation>
    </message>
    <message>
        <source>⚠︎ Cannot type: install vantari-uinput for /dev/uinput</source>
        <extracomment>vantari-uinput is the name of a package: it stays as it is.</extracomment>
        <translation>⚠︎ Kan niet typen: installeer vantari-uinput voor /dev/uinput</translation>
    </message>
    <message>
        <source>Vantari cannot type yet</source>
        <translation>Vantari kan nog niet typen</translation>
    </message>
    <message>
        <source>In this Wayland session Vantari types through a virtual keyboard (/dev/uinput), which this user may not open yet. This desktop offers neither a virtual keyboard protocol nor the remote-control portal.

Install the package vantari-uinput (its rule grants access to the user at the seat), then log out and in again, and scan again.</source>
        <translation>In deze Wayland-sessie typt Vantari via een virtueel toetsenbord (/dev/uinput) dat deze gebruiker nog niet mag openen. Dit bureaublad biedt geen protocol voor virtuele toetsenborden en geen portaal voor bediening op afstand.

Installeer het pakket vantari-uinput (de regel daarin geeft de gebruiker aan de werkplek toegang), meld u af en weer aan en scan opnieuw.</translation>
    </message>
    <message>
        <source>⚠︎ Typing stopped: the virtual keyboard failed</source>
        <translation>⚠︎ Typen gestopt: het virtuele toetsenbord werkt niet meer</translation>
    </message>
    <message>
        <source>Typing stopped</source>
        <translation>Typen gestopt</translation>
    </message>
    <message>
        <source>The virtual keyboard (/dev/uinput) stopped taking key presses.

Quit Vantari and start it again, then scan again.</source>
        <translation>Het virtuele toetsenbord (/dev/uinput) neemt geen toetsaanslagen meer aan.

Sluit Vantari af, start het opnieuw en scan dan opnieuw.</translation>
    </message>
</context>
</TS>
