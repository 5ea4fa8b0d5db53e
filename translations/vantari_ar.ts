<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number of this build.</extracomment>
        <translation>الإصدار %1</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later).</source>
        <extracomment>GPL-3.0-or-later is the licence&apos;s identifier: it stays as it is.</extracomment>
        <translation>برنامج حر بموجب رخصة جنو العمومية العامة، الإصدار 3 أو أي إصدار لاحق (GPL-3.0-or-later).</translation>
    </message>
    <message>
        <source>Reads a card UID from a PC/SC NFC reader (e.g. ACR1252U), converts it to a number, and types it into the focused app — for assigning cards to employees and unlocking the Odoo register.

Reader: %1</source>
        <extracomment>ACR1252U is a reader&apos;s model; Odoo a product&apos;s name. %1 is the reader&apos;s state, as the menu&apos;s first row shows it.</extracomment>
        <translation>يقرأ UID البطاقة من قارئ بطاقات NFC يعمل بـ PC/SC (مثل ACR1252U)، ويحوّله إلى رقم ويكتبه في التطبيق النشط — لتخصيص البطاقات للموظفين وفتح نقطة البيع في Odoo.

قارئ البطاقات: %1</translation>
    </message>
</context>
<context>
    <name>AffixDialog</name>
    <message>
        <source>Text before and after the number</source>
        <extracomment>Title of the window that edits the fixed texts typed around each card&apos;s number.</extracomment>
        <translation>النص قبل الرقم وبعده</translation>
    </message>
    <message>
        <source>Before the number:</source>
        <translation>قبل الرقم:</translation>
    </message>
    <message>
        <source>After the number:</source>
        <translation>بعد الرقم:</translation>
    </message>
    <message>
        <source>The last card would be typed as:</source>
        <extracomment>Followed by exactly what would be typed for the last card read, prefix and suffix included.</extracomment>
        <translation>ستُكتب البطاقة الأخيرة هكذا:</translation>
    </message>
    <message>
        <source>(no card read yet)</source>
        <extracomment>In place of the preview while no card has been read.</extracomment>
        <translation>(لم تُقرأ أي بطاقة بعد)</translation>
    </message>
    <message>
        <source>The text before the number is refused: %1</source>
        <extracomment>%1 says what in the text cannot be typed.</extracomment>
        <translation>رُفض النص قبل الرقم: %1</translation>
    </message>
    <message>
        <source>The text after the number is refused: %1</source>
        <extracomment>%1 says what in the text cannot be typed.</extracomment>
        <translation>رُفض النص بعد الرقم: %1</translation>
    </message>
</context>
<context>
    <name>Alert</name>
    <message>
        <source>This card cannot be an Odoo badge</source>
        <translation>لا يمكن أن تكون هذه البطاقة شارة Odoo</translation>
    </message>
    <message>
        <source>Open Help</source>
        <extracomment>A button of the alert on why Vantari cannot type.</extracomment>
        <translation>افتح المساعدة</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>A button of the alert on why Vantari cannot type: it closes the alert.</extracomment>
        <translation>لاحقًا</translation>
    </message>
    <message>
        <source>The help page could not be opened</source>
        <translation>تعذّر فتح صفحة المساعدة</translation>
    </message>
    <message>
        <source>No program to show it was found. Open this address in a web browser:

%1</source>
        <extracomment>%1 is the address of the help page.</extracomment>
        <translation>لم يُعثر على برنامج لعرضها. افتح هذا العنوان في متصفح ويب:

%1</translation>
    </message>
    <message>
        <source>The help page is not installed. Reinstall Vantari to get it back.</source>
        <translation>صفحة المساعدة غير مثبتة. أعد تثبيت Vantari لاستعادتها.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>Vantari: not typing scans: cannot take the one-instance lock: %1</source>
        <extracomment>On the terminal when Vantari starts without its lock; %1 is the reason from the system.</extracomment>
        <translation>Vantari: لن تُكتب القراءات: تعذّر الحصول على قفل النسخة الواحدة: %1</translation>
    </message>
    <message>
        <source>Vantari is already running.</source>
        <extracomment>On the terminal of a second start, which then ends.</extracomment>
        <translation>يعمل Vantari بالفعل.</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Vantari cannot write its settings file. Your changes apply until Vantari quits; the next change that can be written saves them all.</source>
        <translation>يتعذّر على Vantari كتابة ملف إعداداته. تسري تغييراتك حتى يُغلق Vantari؛ وأول تغيير يمكن كتابته يحفظها كلها.</translation>
    </message>
    <message>
        <source>Set by your administrator in %1</source>
        <extracomment>Tool tip of a menu row the administrator locked; %1 is the path of the administrator&apos;s file.</extracomment>
        <translation>عيّنه المسؤول في %1</translation>
    </message>
    <message>
        <source>Last scan: %1</source>
        <extracomment>%1 is the number typed for the last card, exactly as typed.</extracomment>
        <translation>آخر قراءة: ⁨%1⁩</translation>
    </message>
    <message>
        <source>UID: %1</source>
        <extracomment>%1 is the last card&apos;s UID in hexadecimal.</extracomment>
        <translation>UID: %1</translation>
    </message>
    <message>
        <source>Type number on scan</source>
        <translation>كتابة الرقم عند كل قراءة</translation>
    </message>
    <message>
        <source>Beep on scan</source>
        <translation>صوت تنبيه عند كل قراءة</translation>
    </message>
    <message>
        <source>UID number format</source>
        <translation>تنسيق رقم UID</translation>
    </message>
    <message>
        <source>Normal byte order</source>
        <translation>ترتيب البايتات العادي</translation>
    </message>
    <message>
        <source>Reversed byte order</source>
        <translation>ترتيب البايتات المعكوس</translation>
    </message>
    <message>
        <source>Zero-pad to width</source>
        <extracomment>Heading of the rows that fill the number with leading zeros to a width.</extracomment>
        <translation>إكمال بالأصفار حتى</translation>
    </message>
    <message>
        <source>Off</source>
        <comment>zero fill</comment>
        <extracomment>The row that fills the number with no zeros.</extracomment>
        <translation>معطّل</translation>
    </message>
    <message numerus="yes">
        <source>%n digits</source>
        <extracomment>A width of the zero fill.</extracomment>
        <translation>
            <numerusform>%n رقم</numerusform>
            <numerusform>%n رقم</numerusform>
            <numerusform>%n رقمان</numerusform>
            <numerusform>%n أرقام</numerusform>
            <numerusform>%n رقمًا</numerusform>
            <numerusform>%n رقم</numerusform>
        </translation>
    </message>
    <message>
        <source>After typing the number</source>
        <translation>بعد كتابة الرقم</translation>
    </message>
    <message>
        <source>Press Enter</source>
        <extracomment>The key pressed after the number; Enter as printed on the keyboard.</extracomment>
        <translation>اضغط Enter</translation>
    </message>
    <message>
        <source>Press Tab</source>
        <extracomment>The key pressed after the number; Tab as printed on the keyboard.</extracomment>
        <translation>اضغط Tab</translation>
    </message>
    <message>
        <source>Nothing</source>
        <comment>pressed after the number</comment>
        <extracomment>No key is pressed after the number.</extracomment>
        <translation>لا شيء</translation>
    </message>
    <message>
        <source>Number format</source>
        <translation>تنسيق الرقم</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <extracomment>A row of the number format submenu: %1 is the format&apos;s name, %2 the last card as it would be typed in it (or why it cannot be).</extracomment>
        <translation>%1 — ⁨%2⁩</translation>
    </message>
    <message>
        <source>Between facility and card</source>
        <translation>بين المنشأة والبطاقة</translation>
    </message>
    <message>
        <source>Comma (,)</source>
        <translation>فاصلة (,)</translation>
    </message>
    <message>
        <source>Colon (:)</source>
        <translation>نقطتان (:)</translation>
    </message>
    <message>
        <source>No separator</source>
        <extracomment>Nothing between the facility code and the card number.</extracomment>
        <translation>بلا فاصل</translation>
    </message>
    <message>
        <source>Hexadecimal letters</source>
        <translation>الحروف الست عشرية</translation>
    </message>
    <message>
        <source>Upper case (DEADBEEF)</source>
        <extracomment>DEADBEEF is an example of what is typed: it stays as it is.</extracomment>
        <translation>أحرف كبيرة (DEADBEEF)</translation>
    </message>
    <message>
        <source>Lower case (deadbeef)</source>
        <extracomment>deadbeef is an example of what is typed: it stays as it is.</extracomment>
        <translation>أحرف صغيرة (deadbeef)</translation>
    </message>
    <message>
        <source>Between hexadecimal bytes</source>
        <translation>بين البايتات الست عشرية</translation>
    </message>
    <message>
        <source>Dash (-)</source>
        <translation>شرطة (-)</translation>
    </message>
    <message>
        <source>Space</source>
        <comment>separator</comment>
        <extracomment>A space typed between the bytes.</extracomment>
        <translation>مسافة</translation>
    </message>
    <message>
        <source>Skip cards with a random UID</source>
        <translation>تخطّي البطاقات ذات UID العشوائي</translation>
    </message>
    <message>
        <source>Text before and after…</source>
        <translation>النص قبل الرقم وبعده…</translation>
    </message>
    <message>
        <source>⚠︎ This card gives a different number at each tap: it cannot serve as a badge</source>
        <translation>⚠︎ تعطي هذه البطاقة رقمًا مختلفًا عند كل تقريب: لا تصلح شارةً</translation>
    </message>
    <message>
        <source>⚠︎ Skipped a card with a random UID (a new number at each tap)</source>
        <translation>⚠︎ تُخطّيت بطاقة ذات UID عشوائي (رقم جديد عند كل تقريب)</translation>
    </message>
    <message>
        <source>Phones and some bank cards answer with a random UID (4 bytes starting with 08) that changes at every tap, so a badge assigned from it never matches again. Use a card with a fixed UID.</source>
        <extracomment>08 is the first byte of such a UID in hexadecimal.</extracomment>
        <translation>تجيب الهواتف وبعض البطاقات المصرفية بـ UID عشوائي (4 بايتات تبدأ بـ 08) يتغير عند كل تقريب، فلا تتطابق الشارة المخصصة به أبدًا بعد ذلك. استخدم بطاقة ذات UID ثابت.</translation>
    </message>
    <message>
        <source>⚠︎ Not typed: this card’s number is too long for an Odoo badge</source>
        <translation>⚠︎ لم يُكتب: رقم هذه البطاقة أطول من أن يكون شارة Odoo</translation>
    </message>
    <message>
        <source>Odoo takes a Badge ID of at most 18 letters and digits; this card’s UID is longer than the 7 bytes that fit, so its number was not typed.

Use a card with a shorter UID, or choose another number format in the menu.</source>
        <extracomment>&quot;Badge ID&quot; is the name of the field in Odoo&apos;s own screens.</extracomment>
        <translation>يقبل Odoo قيمة Badge ID من 18 حرفًا ورقمًا على الأكثر؛ وUID هذه البطاقة أطول من 7 بايتات التي تتسع لها، لذا لم يُكتب رقمها.

استخدم بطاقة ذات UID أقصر، أو اختر تنسيقًا آخر للرقم من القائمة.</translation>
    </message>
    <message>
        <source>Copy last number</source>
        <translation>انسخ آخر رقم</translation>
    </message>
    <message>
        <source>Type last number now</source>
        <translation>اكتب آخر رقم الآن</translation>
    </message>
    <message>
        <source>Open at login</source>
        <translation>الفتح عند تسجيل الدخول</translation>
    </message>
    <message>
        <source>About Vantari</source>
        <translation>عن Vantari</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>Readers</source>
        <extracomment>The submenu listing the card readers, one row each.</extracomment>
        <translation>قارئات البطاقات</translation>
    </message>
    <message>
        <source>%1 (not a badge reader)</source>
        <extracomment>A row of the Readers submenu; %1 is the reader&apos;s name.</extracomment>
        <translation>%1 (ليس قارئ شارات)</translation>
    </message>
    <message>
        <source>The card in this slot is a contact card or a security key (a SAM, a YubiKey), not a badge. Vantari reads badges here again once that card is taken out.</source>
        <extracomment>SAM (a secure access module) and YubiKey are names that stay as they are.</extracomment>
        <translation>البطاقة في هذه الفتحة بطاقة تلامسية أو مفتاح أمان (SAM أو YubiKey)، وليست شارة. يعود Vantari إلى قراءة الشارات هنا بعد إخراج تلك البطاقة.</translation>
    </message>
    <message>
        <source>Reader beeps on each card</source>
        <extracomment>A switch for the beep the card reader itself makes, not Vantari&apos;s sound.</extracomment>
        <translation>يصدر قارئ البطاقات صوت تنبيه عند كل بطاقة</translation>
    </message>
    <message>
        <source>Reader beeps on each card (no connected reader can be told)</source>
        <extracomment>The same switch, disabled while no connected reader can be told to beep or not.</extracomment>
        <translation>يصدر قارئ البطاقات صوت تنبيه عند كل بطاقة (لا يقبل أي قارئ متصل هذا الإعداد)</translation>
    </message>
    <message>
        <source>Vantari can switch the beep of ACS ACR122U, ACR1252U and ACR1552U readers; the other readers keep their own behaviour.</source>
        <extracomment>ACS ACR122U, ACR1252U and ACR1552U are readers&apos; models and stay as they are.</extracomment>
        <translation>يستطيع Vantari تشغيل صوت التنبيه أو إيقافه في قارئات ACS ACR122U وACR1252U وACR1552U؛ أما القارئات الأخرى فتحتفظ بسلوكها الخاص.</translation>
    </message>
    <message>
        <source>Reader beeps on each card (the reader’s driver refuses the command)</source>
        <extracomment>The same switch, disabled while the card service&apos;s driver refuses to pass the command on.</extracomment>
        <translation>يصدر قارئ البطاقات صوت تنبيه عند كل بطاقة (يرفض برنامج تشغيل القارئ الأمر)</translation>
    </message>
    <message>
        <source>The card service’s reader driver does not pass commands on to the reader. An administrator allows them in the driver’s settings; the help page says how.</source>
        <translation>لا يمرّر برنامج تشغيل القارئ في خدمة البطاقات الأوامر إلى القارئ. يسمح بها المسؤول في إعدادات برنامج التشغيل؛ وتشرح صفحة المساعدة الطريقة.</translation>
    </message>
    <message>
        <source>How an administrator allows it…</source>
        <extracomment>A row that opens the help page at the section on the driver&apos;s setting.</extracomment>
        <translation>كيف يسمح المسؤول بذلك…</translation>
    </message>
    <message>
        <source>Same card again</source>
        <extracomment>The submenu of what happens when the card just typed is presented again.</extracomment>
        <translation>البطاقة نفسها مرة أخرى</translation>
    </message>
    <message>
        <source>Type it every time</source>
        <extracomment>The same card is typed again at each tap.</extracomment>
        <translation>كتابتها في كل مرة</translation>
    </message>
    <message>
        <source>Ignore for 5 seconds</source>
        <extracomment>The same card is not typed again within 5 seconds of leaving the reader.</extracomment>
        <translation>تجاهلها لمدة 5 ثوانٍ</translation>
    </message>
    <message>
        <source>Ignore for 1 minute</source>
        <extracomment>The same card is not typed again within 1 minute of leaving the reader.</extracomment>
        <translation>تجاهلها لمدة دقيقة واحدة</translation>
    </message>
</context>
<context>
    <name>MissingTrayNotice</name>
    <message>
        <source>Vantari has no tray icon in GNOME</source>
        <extracomment>Notification title. &quot;GNOME&quot; is the desktop&apos;s name.</extracomment>
        <translation>لا توجد أيقونة لـ Vantari في علبة النظام في GNOME</translation>
    </message>
    <message>
        <source>GNOME shows tray icons only with the AppIndicator extension. Install the package gnome-shell-extension-appindicator, turn the extension on in Extensions, then log out and in. Until then scanned cards are still typed.</source>
        <extracomment>Notification text. &quot;AppIndicator&quot; and &quot;Extensions&quot; are what GNOME calls them in the user&apos;s language; the package name stays as it is.</extracomment>
        <translation>لا يعرض GNOME أيقونات علبة النظام إلا مع امتداد AppIndicator. ثبّت الحزمة gnome-shell-extension-appindicator، وفعّل الامتداد في «الامتدادات»، ثم سجّل الخروج وادخل من جديد. وحتى ذلك الحين تُكتب البطاقات المقروءة كالمعتاد.</translation>
    </message>
</context>
<context>
    <name>NumberFormat</name>
    <message>
        <source>Decimal</source>
        <translation>عشري</translation>
    </message>
    <message>
        <source>Lowest 3 bytes</source>
        <extracomment>The number made of the card UID&apos;s lowest 3 bytes.</extracomment>
        <translation>أدنى 3 بايتات</translation>
    </message>
    <message>
        <source>Lowest 4 bytes</source>
        <translation>أدنى 4 بايتات</translation>
    </message>
    <message>
        <source>Facility,card</source>
        <extracomment>The facility code and the card number, as an access control system keeps them.</extracomment>
        <translation>المنشأة,البطاقة</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>ست عشري</translation>
    </message>
    <message>
        <source>Odoo cashier badge</source>
        <extracomment>Odoo is a product&apos;s name; a cashier badge is what Odoo&apos;s point of sale unlocks with.</extracomment>
        <translation>شارة أمين صندوق Odoo</translation>
    </message>
    <message>
        <source>too long for an Odoo badge</source>
        <extracomment>Shown in place of the last card&apos;s number, after the format&apos;s name.</extracomment>
        <translation>أطول من أن يكون شارة Odoo</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>Service</name>
    <message>
        <source>Card service (pcscd) is not running</source>
        <translation>لا تعمل خدمة البطاقات (pcscd)</translation>
    </message>
    <message>
        <source>Start it: sudo systemctl start pcscd.socket</source>
        <translation>شغّلها: sudo systemctl start pcscd.socket</translation>
    </message>
    <message>
        <source>Vantari reads cards through pcscd, the PC/SC card service. Install the package “pcscd” and start it with “sudo systemctl enable --now pcscd.socket”; Vantari finds it within a few seconds.

%1</source>
        <extracomment>%1 is the card service&apos;s own report (a library call and an error), in English.</extracomment>
        <translation>يقرأ Vantari البطاقات عبر pcscd، خدمة البطاقات PC/SC. ثبّت الحزمة «pcscd» وشغّلها بالأمر «sudo systemctl enable --now pcscd.socket»؛ يجدها Vantari خلال ثوانٍ قليلة.

%1</translation>
    </message>
    <message>
        <source>Card service (pcscd) refuses this session</source>
        <translation>ترفض خدمة البطاقات (pcscd) هذه الجلسة</translation>
    </message>
    <message>
        <source>How an administrator allows it…</source>
        <extracomment>Opens the help page&apos;s section on the access rule.</extracomment>
        <translation>كيف يسمح المسؤول بذلك…</translation>
    </message>
    <message>
        <source>pcscd, the PC/SC card service, is running, but its access policy (polkit) does not let this session use the card readers: by default only the active session at the computer may. A remote, kiosk or background session needs a polkit rule that an administrator installs; choose “How an administrator allows it” to see it.

%1</source>
        <extracomment>The quoted words are the menu row “How an administrator allows it…”, as translated; %1 is the card service&apos;s own report, in English.</extracomment>
        <translation>تعمل pcscd، خدمة البطاقات PC/SC، لكن سياسة الوصول الخاصة بها (polkit) لا تسمح لهذه الجلسة باستخدام قارئات البطاقات: لا يُسمح افتراضيًا إلا للجلسة النشطة أمام الحاسوب. تحتاج الجلسة البعيدة أو جلسة الكشك أو جلسة الخلفية إلى قاعدة polkit يثبّتها المسؤول؛ اختر «كيف يسمح المسؤول بذلك» لتراها.

%1</translation>
    </message>
    <message>
        <source>Card service (pcscd) cannot be used</source>
        <translation>لا يمكن استخدام خدمة البطاقات (pcscd)</translation>
    </message>
    <message>
        <source>Restart it: sudo systemctl restart pcscd (error 0x%1)</source>
        <extracomment>%1 is the PC/SC error code in hexadecimal (8 digits).</extracomment>
        <translation>أعد تشغيلها: sudo systemctl restart pcscd (الخطأ 0x%1)</translation>
    </message>
    <message>
        <source>Vantari could not open a connection to pcscd, the PC/SC card service. Restarting the service usually helps; Vantari finds it again within a second.

%1</source>
        <extracomment>%1 is the card service&apos;s own report, in English.</extracomment>
        <translation>تعذّر على Vantari الاتصال بـ pcscd، خدمة البطاقات PC/SC. تساعد إعادة تشغيل الخدمة عادةً؛ يجدها Vantari مجددًا خلال ثانية.

%1</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>⚠︎ Not typing scans: no one-instance lock: %1</source>
        <extracomment>A menu row and a line of the icon&apos;s tool tip; %1 is the reason from the system.</extracomment>
        <translation>⚠︎ لا تُكتب القراءات: لا يوجد قفل النسخة الواحدة: %1</translation>
    </message>
    <message>
        <source>⚠︎ Changes will not be kept: %1</source>
        <extracomment>A menu row and a line of the icon&apos;s tool tip; %1 is the reason the settings file cannot be written, from the system.</extracomment>
        <translation>⚠︎ لن تُحفظ التغييرات: %1</translation>
    </message>
    <message>
        <source>Vantari — %1</source>
        <extracomment>The first line of the icon&apos;s tool tip; %1 is the first row of the menu.</extracomment>
        <translation>Vantari — %1</translation>
    </message>
    <message>
        <source>Starting…</source>
        <extracomment>The menu&apos;s first row until the reader has looked for readers.</extracomment>
        <translation>جارٍ البدء…</translation>
    </message>
    <message>
        <source>Typing through XTEST (X11)</source>
        <translation>الكتابة عبر XTEST (X11)</translation>
    </message>
    <message>
        <source>Typing through the compositor’s virtual keyboard</source>
        <translation>الكتابة عبر لوحة المفاتيح الافتراضية للمُركِّب</translation>
    </message>
    <message>
        <source>Typing through the desktop’s remote-control portal</source>
        <translation>الكتابة عبر بوابة التحكم عن بُعد لسطح المكتب</translation>
    </message>
    <message>
        <source>Typing through a virtual keyboard (/dev/uinput)</source>
        <translation>الكتابة عبر لوحة مفاتيح افتراضية (/dev/uinput)</translation>
    </message>
    <message>
        <source>Typing is off (“Type on scan”)</source>
        <extracomment>The quoted words name the menu row “Type number on scan”, as translated.</extracomment>
        <translation>الكتابة معطّلة («كتابة الرقم عند كل قراءة»)</translation>
    </message>
    <message>
        <source>Reader: %1</source>
        <extracomment>The menu&apos;s first row while one badge reader is connected; %1 is the reader&apos;s name.</extracomment>
        <translation>قارئ البطاقات: %1</translation>
    </message>
    <message>
        <source>Card not read: %1, hold it still</source>
        <extracomment>A card was noticed but its number could not be read; %1 is the reader&apos;s name.</extracomment>
        <translation>لم تُقرأ البطاقة: %1، ثبّتها دون تحريك</translation>
    </message>
    <message>
        <source>Card still on %1: not typed again</source>
        <extracomment>The card that was just typed is still lying on the reader; %1 is the reader&apos;s name.</extracomment>
        <translation>ما زالت البطاقة على %1: لم تُكتب مرة أخرى</translation>
    </message>
    <message>
        <source>Same card again: not typed</source>
        <extracomment>The same card was presented again within the pause the user chose, so it was not typed.</extracomment>
        <translation>البطاقة نفسها مرة أخرى: لم تُكتب</translation>
    </message>
    <message>
        <source>No reader connected</source>
        <translation>لا يوجد قارئ بطاقات متصل</translation>
    </message>
    <message>
        <source>1 reader connected</source>
        <extracomment>Exactly one badge reader is connected but it is not named here.</extracomment>
        <translation>قارئ بطاقات واحد متصل</translation>
    </message>
    <message numerus="yes">
        <source>%n readers connected</source>
        <extracomment>Shown for two or more badge readers.</extracomment>
        <translation>
            <numerusform>%n قارئ بطاقات متصل</numerusform>
            <numerusform>%n قارئ بطاقات متصل</numerusform>
            <numerusform>%n قارئان للبطاقات متصلان</numerusform>
            <numerusform>%n قارئات بطاقات متصلة</numerusform>
            <numerusform>%n قارئًا للبطاقات متصلًا</numerusform>
            <numerusform>%n قارئ بطاقات متصل</numerusform>
        </translation>
    </message>
    <message>
        <source>Reader error: %1</source>
        <extracomment>Waiting for cards failed; the card service is asked again after a pause. %1 is the failed call and the service&apos;s own error, in English.</extracomment>
        <translation>خطأ في قارئ البطاقات: %1</translation>
    </message>
    <message>
        <source>Card not answering on %1</source>
        <extracomment>A card held to the reader %1 stopped answering in the middle of being read.</extracomment>
        <translation>البطاقة على %1 لا تستجيب</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <source>Vantari is already running: its menu is behind the icon in the panel.</source>
        <extracomment>A notification when Vantari is started while it already runs.</extracomment>
        <translation>يعمل Vantari بالفعل: قائمته خلف الأيقونة في اللوحة.</translation>
    </message>
</context>
<context>
    <name>Typing</name>
    <message>
        <source>⚠︎ Cannot type: no desktop session</source>
        <translation>⚠︎ تتعذّر الكتابة: لا توجد جلسة سطح مكتب</translation>
    </message>
    <message>
        <source>Vantari cannot type here</source>
        <translation>لا يستطيع Vantari الكتابة هنا</translation>
    </message>
    <message>
        <source>Neither an X11 display nor a Wayland compositor could be reached, so numbers cannot be typed.

Start Vantari from within your desktop session (from the applications menu or “Open at login”), then scan again.</source>
        <extracomment>“Open at login” is the menu row of that name, as translated.</extracomment>
        <translation>تعذّر الوصول إلى شاشة X11 أو إلى مُركِّب Wayland، لذا لا يمكن كتابة الأرقام.

شغّل Vantari من داخل جلسة سطح المكتب (من قائمة التطبيقات أو عبر «الفتح عند تسجيل الدخول»)، ثم أعد القراءة.</translation>
    </message>
    <message>
        <source>⚠︎ Cannot type: the X server lacks XTEST</source>
        <translation>⚠︎ تتعذّر الكتابة: يفتقر خادم X إلى XTEST</translation>
    </message>
    <message>
        <source>This X server does not offer the XTEST extension, which Vantari types through.

Start the X server with XTEST enabled (remove “-extension XTEST” from its options), then log in again and scan again.</source>
        <extracomment>“-extension XTEST” is an option of the X server: it stays as it is.</extracomment>
        <translation>لا يوفّر خادم X هذا امتداد XTEST الذي يكتب Vantari عبره.

شغّل خادم X مع تفعيل XTEST (احذف «-extension XTEST» من خياراته)، ثم سجّل الدخول مجددًا وأعد القراءة.</translation>
    </message>
    <message>
        <source>⚠︎ Typing not allowed by the desktop</source>
        <translation>⚠︎ لم يسمح سطح المكتب بالكتابة</translation>
    </message>
    <message>
        <source>Typing was not allowed</source>
        <translation>لم يُسمح بالكتابة</translation>
    </message>
    <message>
        <source>On Wayland, Vantari types through the desktop’s remote-control request, and that request was declined or has ended.

Choose “Open Help”: the desktop asks again; allow it to control the keyboard, then scan again.</source>
        <extracomment>“Open Help” is the alert&apos;s button of that name, as translated.</extracomment>
        <translation>يكتب Vantari في Wayland عبر طلب التحكم عن بُعد لدى سطح المكتب، وقد رُفض هذا الطلب أو انتهى.

اختر «افتح المساعدة»: يسأل سطح المكتب مجددًا؛ اسمح له بالتحكم في لوحة المفاتيح، ثم أعد القراءة.</translation>
    </message>
    <message>
        <source>⚠︎ Cannot type: install vantari-uinput for /dev/uinput</source>
        <extracomment>vantari-uinput is the name of a package: it stays as it is.</extracomment>
        <translation>⚠︎ تتعذّر الكتابة: ثبّت vantari-uinput من أجل /dev/uinput</translation>
    </message>
    <message>
        <source>Vantari cannot type yet</source>
        <translation>لا يستطيع Vantari الكتابة بعد</translation>
    </message>
    <message>
        <source>In this Wayland session Vantari types through a virtual keyboard (/dev/uinput), which this user may not open yet. This desktop offers neither a virtual keyboard protocol nor the remote-control portal.

Install the package vantari-uinput (its rule grants access to the user at the seat), then log out and in again, and scan again.</source>
        <translation>يكتب Vantari في جلسة Wayland هذه عبر لوحة مفاتيح افتراضية (/dev/uinput) لا يُسمح لهذا المستخدم بفتحها بعد. لا يوفّر سطح المكتب هذا بروتوكول لوحة مفاتيح افتراضية ولا بوابة التحكم عن بُعد.

ثبّت الحزمة vantari-uinput (تمنح قاعدتها الوصول للمستخدم الجالس أمام الجهاز)، ثم سجّل الخروج والدخول مجددًا، وأعد القراءة.</translation>
    </message>
    <message>
        <source>⚠︎ Typing stopped: the virtual keyboard failed</source>
        <translation>⚠︎ توقفت الكتابة: تعطّلت لوحة المفاتيح الافتراضية</translation>
    </message>
    <message>
        <source>Typing stopped</source>
        <translation>توقفت الكتابة</translation>
    </message>
    <message>
        <source>The virtual keyboard (/dev/uinput) stopped taking key presses.

Quit Vantari and start it again, then scan again.</source>
        <translation>توقفت لوحة المفاتيح الافتراضية (/dev/uinput) عن قبول ضغطات المفاتيح.

أنهِ Vantari وشغّله مجددًا، ثم أعد القراءة.</translation>
    </message>
</context>
</TS>
