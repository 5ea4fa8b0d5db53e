<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>AffixDialog</name>
    <message>
        <source>Text before and after the number</source>
        <extracomment>Title of the window that edits the fixed texts typed around each card&apos;s number.</extracomment>
        <translation>Texto antes e depois do número</translation>
    </message>
    <message>
        <source>Before the number:</source>
        <translation>Antes do número:</translation>
    </message>
    <message>
        <source>After the number:</source>
        <translation>Depois do número:</translation>
    </message>
    <message>
        <source>The last card would be typed as:</source>
        <extracomment>Followed by exactly what would be typed for the last card read, prefix and suffix included.</extracomment>
        <translation>O último cartão seria digitado assim:</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>Vantari: not typing scans: cannot take the one-instance lock: %1</source>
        <extracomment>On the terminal when Vantari starts without its lock; %1 is the reason from the system.</extracomment>
        <translation>Vantari: as leituras não serão digitadas: não foi possível obter a trava de instância única: %1</translation>
    </message>
    <message>
        <source>Vantari is already running.</source>
        <extracomment>On the terminal of a second start, which then ends.</extracomment>
        <translation>O Vantari já está em execução.</translation>
    </message>
</context>
<context>
    <name>MissingTrayNotice</name>
    <message>
        <source>Vantari has no tray icon in GNOME</source>
        <extracomment>Notification title. &quot;GNOME&quot; is the desktop&apos;s name.</extracomment>
        <translation>O Vantari não tem ícone na bandeja do sistema do GNOME</translation>
    </message>
    <message>
        <source>GNOME shows tray icons only with the AppIndicator extension. Install the package gnome-shell-extension-appindicator, turn the extension on in Extensions, then log out and in. Until then scanned cards are still typed.</source>
        <extracomment>Notification text. &quot;AppIndicator&quot; and &quot;Extensions&quot; are what GNOME calls them in the user&apos;s language; the package name stays as it is.</extracomment>
        <translation>O GNOME só mostra ícones na bandeja do sistema com a extensão AppIndicator. Instale o pacote gnome-shell-extension-appindicator, ative a extensão em Extensões e depois saia da sessão e entre de novo. Até lá, os cartões lidos continuam sendo digitados.</translation>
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
    <name>Tray</name>
    <message>
        <source>Vantari is already running: its menu is behind the icon in the panel.</source>
        <extracomment>A notification when Vantari is started while it already runs.</extracomment>
        <translation>O Vantari já está em execução: o menu fica atrás do ícone no painel.</translation>
    </message>
</context>
</TS>
