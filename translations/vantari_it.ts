<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number of this build.</extracomment>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later).</source>
        <extracomment>GPL-3.0-or-later is the licence&apos;s identifier: it stays as it is.</extracomment>
        <translation>Software libero sotto la GNU General Public License, versione 3 o successiva (GPL-3.0-or-later).</translation>
    </message>
    <message>
        <source>Reads a card UID from a PC/SC NFC reader (e.g. ACR1252U), converts it to a number, and types it into the focused app — for assigning cards to employees and unlocking the Odoo register.

Reader: %1</source>
        <extracomment>ACR1252U is a reader&apos;s model; Odoo a product&apos;s name. %1 is the reader&apos;s state, as the menu&apos;s first row shows it.</extracomment>
        <translation>Legge l&apos;UID di una tessera da un lettore di tessere NFC PC/SC (ad es. ACR1252U), lo converte in un numero e lo digita nell&apos;applicazione attiva, per assegnare tessere ai dipendenti e sbloccare la cassa di Odoo.

Lettore: %1</translation>
    </message>
</context>
<context>
    <name>AffixDialog</name>
    <message>
        <source>Text before and after the number</source>
        <extracomment>Title of the window that edits the fixed texts typed around each card&apos;s number.</extracomment>
        <translation>Testo prima e dopo il numero</translation>
    </message>
    <message>
        <source>Before the number:</source>
        <translation>Prima del numero:</translation>
    </message>
    <message>
        <source>After the number:</source>
        <translation>Dopo il numero:</translation>
    </message>
    <message>
        <source>The last card would be typed as:</source>
        <extracomment>Followed by exactly what would be typed for the last card read, prefix and suffix included.</extracomment>
        <translation>L&apos;ultima tessera verrebbe digitata così:</translation>
    </message>
    <message>
        <source>(no card read yet)</source>
        <extracomment>In place of the preview while no card has been read.</extracomment>
        <translation>(nessuna tessera ancora letta)</translation>
    </message>
    <message>
        <source>The text before the number is refused: %1</source>
        <extracomment>%1 says what in the text cannot be typed.</extracomment>
        <translation>Il testo prima del numero è rifiutato: %1</translation>
    </message>
    <message>
        <source>The text after the number is refused: %1</source>
        <extracomment>%1 says what in the text cannot be typed.</extracomment>
        <translation>Il testo dopo il numero è rifiutato: %1</translation>
    </message>
</context>
<context>
    <name>Alert</name>
    <message>
        <source>This card cannot be an Odoo badge</source>
        <translation>Questa tessera non può essere un badge Odoo</translation>
    </message>
    <message>
        <source>Open Help</source>
        <extracomment>A button of the alert on why Vantari cannot type.</extracomment>
        <translation>Apri la guida</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>A button of the alert on why Vantari cannot type: it closes the alert.</extracomment>
        <translation>Più tardi</translation>
    </message>
    <message>
        <source>The help page could not be opened</source>
        <translation>Impossibile aprire la pagina di aiuto</translation>
    </message>
    <message>
        <source>No program to show it was found. Open this address in a web browser:

%1</source>
        <extracomment>%1 is the address of the help page.</extracomment>
        <translation>Non è stato trovato alcun programma per mostrarla. Aprire questo indirizzo in un browser web:

%1</translation>
    </message>
    <message>
        <source>The help page is not installed. Reinstall Vantari to get it back.</source>
        <translation>La pagina di aiuto non è installata. Reinstallare Vantari per ripristinarla.</translation>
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
        <translation>Vantari: le letture non vengono digitate: impossibile acquisire il blocco d&apos;istanza unica: %1</translation>
    </message>
    <message>
        <source>Vantari is already running.</source>
        <extracomment>On the terminal of a second start, which then ends.</extracomment>
        <translation>Vantari è già in esecuzione.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Vantari cannot write its settings file. Your changes apply until Vantari quits; the next change that can be written saves them all.</source>
        <translation>Vantari non può scrivere il suo file delle impostazioni. Le modifiche valgono finché Vantari non viene chiuso; la prossima modifica che si può scrivere le salva tutte.</translation>
    </message>
    <message>
        <source>Set by your administrator in %1</source>
        <extracomment>Tool tip of a menu row the administrator locked; %1 is the path of the administrator&apos;s file.</extracomment>
        <translation>Impostato dall&apos;amministratore in %1</translation>
    </message>
    <message>
        <source>Last scan: %1</source>
        <extracomment>%1 is the number typed for the last card, exactly as typed.</extracomment>
        <translation>Ultima lettura: %1</translation>
    </message>
    <message>
        <source>UID: %1</source>
        <extracomment>%1 is the last card&apos;s UID in hexadecimal.</extracomment>
        <translation>UID: %1</translation>
    </message>
    <message>
        <source>Type number on scan</source>
        <translation>Digita il numero a ogni lettura</translation>
    </message>
    <message>
        <source>Beep on scan</source>
        <translation>Bip a ogni lettura</translation>
    </message>
    <message>
        <source>UID number format</source>
        <translation>Formato del numero UID</translation>
    </message>
    <message>
        <source>Normal byte order</source>
        <translation>Ordine dei byte normale</translation>
    </message>
    <message>
        <source>Reversed byte order</source>
        <translation>Ordine dei byte invertito</translation>
    </message>
    <message>
        <source>Zero-pad to width</source>
        <extracomment>Heading of the rows that fill the number with leading zeros to a width.</extracomment>
        <translation>Riempi con zeri fino a</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>zero fill</comment>
        <extracomment>The row that fills the number with no zeros.</extracomment>
        <translation>Disattivato</translation>
    </message>
    <message numerus="yes">
        <source>%n digits</source>
        <extracomment>A width of the zero fill.</extracomment>
        <translation>
            <numerusform>%n cifra</numerusform>
            <numerusform>%n cifre</numerusform>
        </translation>
    </message>
    <message>
        <source>After typing the number</source>
        <translation>Dopo aver digitato il numero</translation>
    </message>
    <message>
        <source>Press Enter</source>
        <extracomment>The key pressed after the number; Enter as printed on the keyboard.</extracomment>
        <translation>Premi Invio</translation>
    </message>
    <message>
        <source>Press Tab</source>
        <extracomment>The key pressed after the number; Tab as printed on the keyboard.</extracomment>
        <translation>Premi Tab</translation>
    </message>
    <message>
        <source>Nothing</source>
        <comment>pressed after the number</comment>
        <extracomment>No key is pressed after the number.</extracomment>
        <translation>Nulla</translation>
    </message>
    <message>
        <source>Number format</source>
        <translation>Formato del numero</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>A row of the number format submenu: %1 is the format&apos;s name, %2 the last card as it would be typed in it (or why it cannot be).</extracomment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Between facility and card</source>
        <translation>Tra impianto e tessera</translation>
    </message>
    <message>
        <source>Comma (,)</source>
        <translation>Virgola (,)</translation>
    </message>
    <message>
        <source>Colon (:)</source>
        <translation>Due punti (:)</translation>
    </message>
    <message>
        <source>No separator</source>
        <extracomment>Nothing between the facility code and the card number.</extracomment>
        <translation>Nessun separatore</translation>
    </message>
    <message>
        <source>Hexadecimal letters</source>
        <translation>Lettere esadecimali</translation>
    </message>
    <message>
        <source>Upper case (DEADBEEF)</source>
        <extracomment>DEADBEEF is an example of what is typed: it stays as it is.</extracomment>
        <translation>Maiuscole (DEADBEEF)</translation>
    </message>
    <message>
        <source>Lower case (deadbeef)</source>
        <extracomment>deadbeef is an example of what is typed: it stays as it is.</extracomment>
        <translation>Minuscole (deadbeef)</translation>
    </message>
    <message>
        <source>Between hexadecimal bytes</source>
        <translation>Tra i byte esadecimali</translation>
    </message>
    <message>
        <source>Dash (-)</source>
        <translation>Trattino (-)</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>separator</comment>
        <extracomment>A space typed between the bytes.</extracomment>
        <translation>Spazio</translation>
    </message>
    <message>
        <source>Skip cards with a random UID</source>
        <translation>Salta le tessere con UID casuale</translation>
    </message>
    <message>
        <source>Text before and after…</source>
        <translation>Testo prima e dopo…</translation>
    </message>
    <message>
        <source>⚠︎ This card gives a different number at each tap: it cannot serve as a badge</source>
        <translation>⚠︎ Questa tessera dà un numero diverso a ogni avvicinamento: non può servire come badge</translation>
    </message>
    <message>
        <source>⚠︎ Skipped a card with a random UID (a new number at each tap)</source>
        <translation>⚠︎ Saltata una tessera con UID casuale (un nuovo numero a ogni avvicinamento)</translation>
    </message>
    <message>
        <source>Phones and some bank cards answer with a random UID (4 bytes starting with 08) that changes at every tap, so a badge assigned from it never matches again. Use a card with a fixed UID.</source>
        <extracomment>08 is the first byte of such a UID in hexadecimal.</extracomment>
        <translation>I telefoni e alcune carte bancarie rispondono con un UID casuale (4 byte che iniziano con 08) che cambia a ogni avvicinamento, quindi un badge assegnato con esso non corrisponde mai più. Usare una tessera con UID fisso.</translation>
    </message>
    <message>
        <source>⚠︎ Not typed: this card’s number is too long for an Odoo badge</source>
        <translation>⚠︎ Non digitato: il numero di questa tessera è troppo lungo per un badge Odoo</translation>
    </message>
    <message>
        <source>Odoo takes a Badge ID of at most 18 letters and digits; this card’s UID is longer than the 7 bytes that fit, so its number was not typed.

Use a card with a shorter UID, or choose another number format in the menu.</source>
        <extracomment>&quot;Badge ID&quot; is the name of the field in Odoo&apos;s own screens.</extracomment>
        <translation>Odoo accetta un Badge ID di al massimo 18 lettere e cifre; l&apos;UID di questa tessera supera i 7 byte che vi entrano, quindi il suo numero non è stato digitato.

Usare una tessera con un UID più corto, oppure scegliere un altro formato del numero nel menu.</translation>
    </message>
    <message>
        <source>Copy last number</source>
        <translation>Copia l&apos;ultimo numero</translation>
    </message>
    <message>
        <source>Type last number now</source>
        <translation>Digita ora l&apos;ultimo numero</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>Apri all&apos;accesso</translation>
    </message>
    <message>
        <source>About Vantari</source>
        <translation>Informazioni su Vantari</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Readers</source>
        <extracomment>The submenu listing the card readers, one row each.</extracomment>
        <translation>Lettori di tessere</translation>
    </message>
    <message>
        <source>%1 (not a badge reader)</source>
        <extracomment>A row of the Readers submenu; %1 is the reader&apos;s name.</extracomment>
        <translation>%1 (non è un lettore di badge)</translation>
    </message>
    <message>
        <source>The card in this slot is a contact card or a security key (a SAM, a YubiKey), not a badge. Vantari reads badges here again once that card is taken out.</source>
        <extracomment>SAM (a secure access module) and YubiKey are names that stay as they are.</extracomment>
        <translation>La tessera in questo alloggiamento è una tessera a contatto o una chiave di sicurezza (un SAM, una YubiKey), non un badge. Vantari torna a leggere i badge qui non appena quella tessera viene estratta.</translation>
    </message>
    <message>
        <source>Reader beeps on each card</source>
        <extracomment>A switch for the beep the card reader itself makes, not Vantari&apos;s sound.</extracomment>
        <translation>Il lettore di tessere emette un bip a ogni tessera</translation>
    </message>
    <message>
        <source>Reader beeps on each card (no connected reader can be told)</source>
        <extracomment>The same switch, disabled while no connected reader can be told to beep or not.</extracomment>
        <translation>Il lettore di tessere emette un bip a ogni tessera (nessun lettore collegato può essere impostato)</translation>
    </message>
    <message>
        <source>Vantari can switch the beep of ACS ACR122U, ACR1252U and ACR1552U readers; the other readers keep their own behaviour.</source>
        <extracomment>ACS ACR122U, ACR1252U and ACR1552U are readers&apos; models and stay as they are.</extracomment>
        <translation>Vantari può attivare o disattivare il bip dei lettori ACS ACR122U, ACR1252U e ACR1552U; gli altri lettori mantengono il proprio comportamento.</translation>
    </message>
    <message>
        <source>Reader beeps on each card (the reader’s driver refuses the command)</source>
        <extracomment>The same switch, disabled while the card service&apos;s driver refuses to pass the command on.</extracomment>
        <translation>Il lettore di tessere emette un bip a ogni tessera (il driver del lettore rifiuta il comando)</translation>
    </message>
    <message>
        <source>The card service’s reader driver does not pass commands on to the reader. An administrator allows them in the driver’s settings; the help page says how.</source>
        <translation>Il driver dei lettori del servizio delle tessere non inoltra i comandi al lettore. Un amministratore li consente nelle impostazioni del driver; la pagina di aiuto spiega come.</translation>
    </message>
    <message>
        <source>How an administrator allows it…</source>
        <extracomment>A row that opens the help page at the section on the driver&apos;s setting.</extracomment>
        <translation>Come lo consente un amministratore…</translation>
    </message>
    <message>
        <source>Same card again</source>
        <extracomment>The submenu of what happens when the card just typed is presented again.</extracomment>
        <translation>Stessa tessera di nuovo</translation>
    </message>
    <message>
        <source>Type it every time</source>
        <extracomment>The same card is typed again at each tap.</extracomment>
        <translation>Digitarla ogni volta</translation>
    </message>
    <message>
        <source>Ignore for 5 seconds</source>
        <extracomment>The same card is not typed again within 5 seconds of leaving the reader.</extracomment>
        <translation>Ignorare per 5 secondi</translation>
    </message>
    <message>
        <source>Ignore for 1 minute</source>
        <extracomment>The same card is not typed again within 1 minute of leaving the reader.</extracomment>
        <translation>Ignorare per 1 minuto</translation>
    </message>
</context>
<context>
    <name>MissingTrayNotice</name>
    <message>
        <source>Vantari has no tray icon in GNOME</source>
        <extracomment>Notification title. &quot;GNOME&quot; is the desktop&apos;s name.</extracomment>
        <translation>Vantari non ha un&apos;icona nell&apos;area di notifica di GNOME</translation>
    </message>
    <message>
        <source>GNOME shows tray icons only with the AppIndicator extension. Install the package gnome-shell-extension-appindicator, turn the extension on in Extensions, then log out and in. Until then scanned cards are still typed.</source>
        <extracomment>Notification text. &quot;AppIndicator&quot; and &quot;Extensions&quot; are what GNOME calls them in the user&apos;s language; the package name stays as it is.</extracomment>
        <translation>GNOME mostra le icone dell&apos;area di notifica solo con l&apos;estensione AppIndicator. Installare il pacchetto gnome-shell-extension-appindicator, attivare l&apos;estensione in Estensioni, poi uscire dalla sessione e rientrare. Nel frattempo le tessere lette vengono comunque digitate.</translation>
    </message>
</context>
<context>
    <name>NumberFormat</name>
    <message>
        <source>Decimal</source>
        <translation>Decimale</translation>
    </message>
    <message>
        <source>Lowest 3 bytes</source>
        <extracomment>The number made of the card UID&apos;s lowest 3 bytes.</extracomment>
        <translation>3 byte meno significativi</translation>
    </message>
    <message>
        <source>Lowest 4 bytes</source>
        <translation>4 byte meno significativi</translation>
    </message>
    <message>
        <source>Facility,card</source>
        <extracomment>The facility code and the card number, as an access control system keeps them.</extracomment>
        <translation>Impianto,tessera</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>Esadecimale</translation>
    </message>
    <message>
        <source>Odoo cashier badge</source>
        <extracomment>Odoo is a product&apos;s name; a cashier badge is what Odoo&apos;s point of sale unlocks with.</extracomment>
        <translation>Badge cassiere Odoo</translation>
    </message>
    <message>
        <source>too long for an Odoo badge</source>
        <extracomment>Shown in place of the last card&apos;s number, after the format&apos;s name.</extracomment>
        <translation>troppo lungo per un badge Odoo</translation>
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
        <translation>Il servizio delle tessere (pcscd) non è in esecuzione</translation>
    </message>
    <message>
        <source>Start it: sudo systemctl start pcscd.socket</source>
        <translation>Avviarlo: sudo systemctl start pcscd.socket</translation>
    </message>
    <message>
        <source>Vantari reads cards through pcscd, the PC/SC card service. Install the package “pcscd” and start it with “sudo systemctl enable --now pcscd.socket”; Vantari finds it within a few seconds.

%1</source>
        <extracomment>%1 is the card service&apos;s own report (a library call and an error), in English.</extracomment>
        <translation>Vantari legge le tessere tramite pcscd, il servizio delle tessere PC/SC. Installare il pacchetto «pcscd» e avviarlo con «sudo systemctl enable --now pcscd.socket»; Vantari lo trova entro pochi secondi.

%1</translation>
    </message>
    <message>
        <source>Card service (pcscd) refuses this session</source>
        <translation>Il servizio delle tessere (pcscd) rifiuta questa sessione</translation>
    </message>
    <message>
        <source>How an administrator allows it…</source>
        <extracomment>Opens the help page&apos;s section on the access rule.</extracomment>
        <translation>Come lo consente un amministratore…</translation>
    </message>
    <message>
        <source>pcscd, the PC/SC card service, is running, but its access policy (polkit) does not let this session use the card readers: by default only the active session at the computer may. A remote, kiosk or background session needs a polkit rule that an administrator installs; choose “How an administrator allows it” to see it.

%1</source>
        <extracomment>The quoted words are the menu row “How an administrator allows it…”, as translated; %1 is the card service&apos;s own report, in English.</extracomment>
        <translation>pcscd, il servizio delle tessere PC/SC, è in esecuzione, ma la sua politica di accesso (polkit) non consente a questa sessione di usare i lettori di tessere: per impostazione predefinita può farlo solo la sessione attiva al computer. Una sessione remota, kiosk o in background richiede una regola polkit installata da un amministratore; scegliere «Come lo consente un amministratore» per vederla.

%1</translation>
    </message>
    <message>
        <source>Card service (pcscd) cannot be used</source>
        <translation>Il servizio delle tessere (pcscd) non può essere usato</translation>
    </message>
    <message>
        <source>Restart it: sudo systemctl restart pcscd (error 0x%1)</source>
        <extracomment>%1 is the PC/SC error code in hexadecimal (8 digits).</extracomment>
        <translation>Riavviarlo: sudo systemctl restart pcscd (errore 0x%1)</translation>
    </message>
    <message>
        <source>Vantari could not open a connection to pcscd, the PC/SC card service. Restarting the service usually helps; Vantari finds it again within a second.

%1</source>
        <extracomment>%1 is the card service&apos;s own report, in English.</extracomment>
        <translation>Vantari non è riuscito a connettersi a pcscd, il servizio delle tessere PC/SC. Riavviare il servizio di solito aiuta; Vantari lo ritrova entro un secondo.

%1</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>⚠︎ Not typing scans: no one-instance lock: %1</source>
        <extracomment>A menu row and a line of the icon&apos;s tool tip; %1 is the reason from the system.</extracomment>
        <translation>⚠︎ Le letture non vengono digitate: nessun blocco d&apos;istanza unica: %1</translation>
    </message>
    <message>
        <source>⚠︎ Changes will not be kept: %1</source>
        <extracomment>A menu row and a line of the icon&apos;s tool tip; %1 is the reason the settings file cannot be written, from the system.</extracomment>
        <translation>⚠︎ Le modifiche non saranno conservate: %1</translation>
    </message>
    <message>
        <source>Vantari — %1</source>
        <extracomment>The first line of the icon&apos;s tool tip; %1 is the first row of the menu.</extracomment>
        <translation>Vantari — %1</translation>
    </message>
    <message>
        <source>Starting…</source>
        <extracomment>The menu&apos;s first row until the reader has looked for readers.</extracomment>
        <translation>Avvio in corso…</translation>
    </message>
    <message>
        <source>Typing through XTEST (X11)</source>
        <translation>Digitazione tramite XTEST (X11)</translation>
    </message>
    <message>
        <source>Typing through the compositor’s virtual keyboard</source>
        <translation>Digitazione tramite la tastiera virtuale del compositor</translation>
    </message>
    <message>
        <source>Typing through the desktop’s remote-control portal</source>
        <translation>Digitazione tramite il portale di controllo remoto del desktop</translation>
    </message>
    <message>
        <source>Typing through a virtual keyboard (/dev/uinput)</source>
        <translation>Digitazione tramite una tastiera virtuale (/dev/uinput)</translation>
    </message>
    <message>
        <source>Typing is off (“Type on scan”)</source>
        <extracomment>The quoted words name the menu row “Type number on scan”, as translated.</extracomment>
        <translation>La digitazione è disattivata («Digita il numero a ogni lettura»)</translation>
    </message>
    <message>
        <source>Reader: %1</source>
        <extracomment>The menu&apos;s first row while one badge reader is connected; %1 is the reader&apos;s name.</extracomment>
        <translation>Lettore di tessere: %1</translation>
    </message>
    <message>
        <source>Card not read: %1, hold it still</source>
        <extracomment>A card was noticed but its number could not be read; %1 is the reader&apos;s name.</extracomment>
        <translation>Tessera non letta: %1, tenerla ferma</translation>
    </message>
    <message>
        <source>Card still on %1: not typed again</source>
        <extracomment>The card that was just typed is still lying on the reader; %1 is the reader&apos;s name.</extracomment>
        <translation>Tessera ancora su %1: non digitata di nuovo</translation>
    </message>
    <message>
        <source>Same card again: not typed</source>
        <extracomment>The same card was presented again within the pause the user chose, so it was not typed.</extracomment>
        <translation>Stessa tessera di nuovo: non digitata</translation>
    </message>
    <message>
        <source>No reader connected</source>
        <translation>Nessun lettore di tessere collegato</translation>
    </message>
    <message>
        <source>1 reader connected</source>
        <extracomment>Exactly one badge reader is connected but it is not named here.</extracomment>
        <translation>1 lettore di tessere collegato</translation>
    </message>
    <message numerus="yes">
        <source>%n readers connected</source>
        <extracomment>Shown for two or more badge readers.</extracomment>
        <translation>
            <numerusform>%n lettore di tessere collegato</numerusform>
            <numerusform>%n lettori di tessere collegati</numerusform>
        </translation>
    </message>
    <message>
        <source>Reader error: %1</source>
        <extracomment>Waiting for cards failed; the card service is asked again after a pause. %1 is the failed call and the service&apos;s own error, in English.</extracomment>
        <translation>Errore del lettore di tessere: %1</translation>
    </message>
    <message>
        <source>Card not answering on %1</source>
        <extracomment>A card held to the reader %1 stopped answering in the middle of being read.</extracomment>
        <translation>La tessera su %1 non risponde</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <source>Vantari is already running: its menu is behind the icon in the panel.</source>
        <extracomment>A notification when Vantari is started while it already runs.</extracomment>
        <translation>Vantari è già in esecuzione: il suo menu si trova dietro l&apos;icona nel pannello.</translation>
    </message>
</context>
<context>
    <name>Typing</name>
    <message>
        <source>⚠︎ Cannot type: no desktop session</source>
        <translation>⚠︎ Impossibile digitare: nessuna sessione desktop</translation>
    </message>
    <message>
        <source>Vantari cannot type here</source>
        <translation>Vantari non può digitare qui</translation>
    </message>
    <message>
        <source>Neither an X11 display nor a Wayland compositor could be reached, so numbers cannot be typed.

Start Vantari from within your desktop session (from the applications menu or “Open at login”), then scan again.</source>
        <extracomment>“Open at login” is the menu row of that name, as translated.</extracomment>
        <translation>Non è stato possibile raggiungere né un display X11 né un compositor Wayland, quindi i numeri non possono essere digitati.

Avviare Vantari dalla propria sessione desktop (dal menu delle applicazioni o con «Apri all&apos;accesso»), poi leggere di nuovo la tessera.</translation>
    </message>
    <message>
        <source>⚠︎ Cannot type: the X server lacks XTEST</source>
        <translation>⚠︎ Impossibile digitare: il server X non ha XTEST</translation>
    </message>
    <message>
        <source>This X server does not offer the XTEST extension, which Vantari types through.

Start the X server with XTEST enabled (remove “-extension XTEST” from its options), then log in again and scan again.</source>
        <extracomment>“-extension XTEST” is an option of the X server: it stays as it is.</extracomment>
        <translation>Questo server X non offre l&apos;estensione XTEST, tramite la quale Vantari digita.

Avviare il server X con XTEST abilitato (togliere «-extension XTEST» dalle sue opzioni), poi accedere di nuovo e leggere di nuovo la tessera.</translation>
    </message>
    <message>
        <source>⚠︎ Typing not allowed by the desktop</source>
        <translation>⚠︎ Digitazione non consentita dal desktop</translation>
    </message>
    <message>
        <source>Typing was not allowed</source>
        <translation>La digitazione non è stata consentita</translation>
    </message>
    <message>
        <source>On Wayland, Vantari types through the desktop’s remote-control request, and that request was declined or has ended.

Choose “Open Help”: the desktop asks again; allow it to control the keyboard, then scan again.</source>
        <extracomment>“Open Help” is the alert&apos;s button of that name, as translated.</extracomment>
        <translation>Su Wayland, Vantari digita tramite la richiesta di controllo remoto del desktop, e quella richiesta è stata rifiutata o è terminata.

Scegliere «Apri la guida»: il desktop chiede di nuovo; consentirgli di controllare la tastiera, poi leggere di nuovo la tessera.</translation>
    </message>
    <message>
        <source>⚠︎ Cannot type: install vantari-uinput for /dev/uinput</source>
        <extracomment>vantari-uinput is the name of a package: it stays as it is.</extracomment>
        <translation>⚠︎ Impossibile digitare: installare vantari-uinput per /dev/uinput</translation>
    </message>
    <message>
        <source>Vantari cannot type yet</source>
        <translation>Vantari non può ancora digitare</translation>
    </message>
    <message>
        <source>In this Wayland session Vantari types through a virtual keyboard (/dev/uinput), which this user may not open yet. This desktop offers neither a virtual keyboard protocol nor the remote-control portal.

Install the package vantari-uinput (its rule grants access to the user at the seat), then log out and in again, and scan again.</source>
        <translation>In questa sessione Wayland, Vantari digita tramite una tastiera virtuale (/dev/uinput) che questo utente non può ancora aprire. Questo desktop non offre né un protocollo di tastiera virtuale né il portale di controllo remoto.

Installare il pacchetto vantari-uinput (la sua regola dà accesso all&apos;utente alla postazione), poi uscire e accedere di nuovo, e leggere di nuovo la tessera.</translation>
    </message>
    <message>
        <source>⚠︎ Typing stopped: the virtual keyboard failed</source>
        <translation>⚠︎ Digitazione interrotta: la tastiera virtuale non funziona</translation>
    </message>
    <message>
        <source>Typing stopped</source>
        <translation>Digitazione interrotta</translation>
    </message>
    <message>
        <source>The virtual keyboard (/dev/uinput) stopped taking key presses.

Quit Vantari and start it again, then scan again.</source>
        <translation>La tastiera virtuale (/dev/uinput) non accetta più la pressione dei tasti.

Chiudere Vantari e avviarlo di nuovo, poi leggere di nuovo la tessera.</translation>
    </message>
</context>
</TS>
