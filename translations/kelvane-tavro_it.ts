<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AccessApprover</name>
    <message>
        <location filename="../app/host/access_approver.cpp" line="+20"/>
        <source>Deny</source>
        <translation>Rifiuta</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Allow once</source>
        <translation>Consenti una volta</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Always allow</source>
        <translation>Consenti sempre</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 claims to be a device you trusted before, but could not prove it</source>
        <translation>%1 dice di essere un dispositivo di cui ti sei fidato, ma non è riuscito a dimostrarlo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 wants to control this device from a web browser</source>
        <translation>%1 vuole controllare questo dispositivo da un browser web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to control this device</source>
        <translation>%1 vuole controllare questo dispositivo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 wants to watch this device&apos;s camera from a web browser</source>
        <translation>%1 vuole guardare la fotocamera di questo dispositivo da un browser web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to watch this device&apos;s camera</source>
        <translation>%1 vuole guardare la fotocamera di questo dispositivo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 wants to send files to this device from a web browser</source>
        <translation>%1 vuole inviare file a questo dispositivo da un browser web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to send files to this device</source>
        <translation>%1 vuole inviare file a questo dispositivo</translation>
    </message>
</context>
<context>
    <name>AccessRequest</name>
    <message>
        <location line="+14"/>
        <source>%1 shows no verification code, so it can only be allowed once</source>
        <translation>%1 non mostra alcun codice di verifica, quindi può essere consentito solo una volta</translation>
    </message>
</context>
<context>
    <name>AddAddressDialog</name>
    <message>
        <location filename="../app/ui/home/AddAddressDialog.qml" line="+60"/>
        <source>Add by address</source>
        <translation>Aggiungi per indirizzo</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>For a device that does not show up by itself: type its address or name, such as 192.168.1.23, 192.168.1.23:47800, studio.local or an IPv6 address.</source>
        <translation>Per un dispositivo che non compare da solo: digita il suo indirizzo o nome, ad esempio 192.168.1.23, 192.168.1.23:47800, studio.local o un indirizzo IPv6.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>192.168.1.23 or studio.local</source>
        <translation>192.168.1.23 o studio.local</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Check</source>
        <translation>Verifica</translation>
    </message>
</context>
<context>
    <name>AddressCheck</name>
    <message>
        <location filename="../app/services/address_check.cpp" line="+41"/>
        <source>No answer from %1 — is hosting on there?</source>
        <translation>Nessuna risposta da %1 — la condivisione è attiva lì?</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>%1 was not found on the network</source>
        <translation>%1 non è stato trovato in rete</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>%1 refused the connection — is hosting on there?</source>
        <translation>%1 ha rifiutato la connessione — la condivisione è attiva lì?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 answered, but not as a device that hosts</source>
        <translation>%1 ha risposto, ma non come un dispositivo che condivide</translation>
    </message>
</context>
<context>
    <name>ApprovalWindow</name>
    <message>
        <location filename="../app/ui/approval/ApprovalWindow.qml" line="+21"/>
        <source>Access request</source>
        <translation>Richiesta di accesso</translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Only allow devices you know. &quot;Always allow&quot; lets this device in again without asking; you can forget it in Settings.</source>
        <translation>Consenti solo dispositivi che conosci. «Consenti sempre» lascia entrare di nuovo questo dispositivo senza chiedere; puoi dimenticarlo nelle Impostazioni.</translation>
    </message>
</context>
<context>
    <name>BackgroundNote</name>
    <message>
        <location filename="../app/ui/BackgroundNote.qml" line="+34"/>
        <source>Keep hosting</source>
        <translation>Continua a condividere</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>ByeText</name>
    <message>
        <location filename="../app/viewer/bye_text.cpp" line="+19"/>
        <source>%1 stopped sharing its camera</source>
        <translation>%1 ha smesso di condividere la fotocamera</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Another device opened this camera</source>
        <translation>Un altro dispositivo ha aperto questa fotocamera</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Another device took over this session</source>
        <translation>Un altro dispositivo ha preso questa sessione</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 ended the session</source>
        <translation>%1 ha terminato la sessione</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 stopped hosting</source>
        <translation>%1 ha smesso di condividere</translation>
    </message>
</context>
<context>
    <name>CameraBar</name>
    <message>
        <location filename="../app/ui/camera/CameraBar.qml" line="+27"/>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Switch camera</source>
        <translation>Cambia fotocamera</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Quality</source>
        <translation>Qualità</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Mirror</source>
        <translation>Specchia</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save snapshot</source>
        <translation>Salva istantanea</translation>
    </message>
</context>
<context>
    <name>CameraPage</name>
    <message>
        <location filename="../app/ui/camera/CameraPage.qml" line="+31"/>
        <source>Snapshot saved</source>
        <translation>Istantanea salvata</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show</source>
        <translation>Mostra</translation>
    </message>
</context>
<context>
    <name>CameraTexts</name>
    <message>
        <location filename="../app/ui/camera/camera_texts.cpp" line="+23"/>
        <source>Camera not available</source>
        <translation>Fotocamera non disponibile</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No camera found on %1</source>
        <translation>Nessuna fotocamera trovata su %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waiting for approval…</source>
        <translation>In attesa di approvazione…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connecting to %1…</source>
        <translation>Connessione a %1…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Starting camera…</source>
        <translation>Avvio della fotocamera…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera permission needed on %1</source>
        <translation>Serve il permesso della fotocamera su %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Allow this device on %1 to continue</source>
        <translation>Consenti questo dispositivo su %1 per continuare</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The host always shows that its camera is being viewed</source>
        <translation>L’host mostra sempre che la sua fotocamera è in visione</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open KELVANE TAVRO there → Settings → Camera → Grant</source>
        <translation>Apri lì KELVANE TAVRO → Impostazioni → Fotocamera → Concedi</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 fps · %2 ms</source>
        <extracomment>%1 is the pictures per second, %2 the round trip in milliseconds</extracomment>
        <translation>%1 fps · %2 ms</translation>
    </message>
</context>
<context>
    <name>ControlBar</name>
    <message>
        <location filename="../app/ui/viewer/ControlBar.qml" line="+166"/>
        <location line="+281"/>
        <location line="+2"/>
        <source>Disconnect</source>
        <translation>Disconnetti</translation>
    </message>
    <message>
        <location line="-265"/>
        <location line="+36"/>
        <source>Back (disconnect)</source>
        <translation>Indietro (disconnetti)</translation>
    </message>
    <message>
        <location line="-29"/>
        <source>Show controls</source>
        <translation>Mostra controlli</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Hide controls</source>
        <translation>Nascondi controlli</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Quality / FPS</source>
        <translation>Qualità / FPS</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Shared clipboard: on</source>
        <translation>Appunti condivisi: attivi</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Shared clipboard: off</source>
        <translation>Appunti condivisi: disattivi</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Get file</source>
        <translation>Prendi file</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>More</source>
        <translation>Altro</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Every control shows in the bar</source>
        <translation>Tutti i controlli sono nella barra</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Save screenshot</source>
        <translation>Salva screenshot</translation>
    </message>
</context>
<context>
    <name>DesktopShell</name>
    <message>
        <location filename="../app/shell/desktop_shell.cpp" line="+95"/>
        <source>Camera shared with %1</source>
        <translation>Fotocamera condivisa con %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Controlled by %1</source>
        <translation>Controllato da %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hosting · ready</source>
        <translation>Condivisione · pronta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hosting off</source>
        <translation>Condivisione disattivata</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Open KELVANE TAVRO</source>
        <translation>Apri KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stop hosting</source>
        <translation>Interrompi la condivisione</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start hosting</source>
        <translation>Avvia la condivisione</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+71"/>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Keep hosting with the window closed?</source>
        <translation>Continuare a condividere con la finestra chiusa?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your other devices can still reach this computer while the window is closed. This desktop has no tray icon: to open the window again, start KELVANE TAVRO again. Settings changes this answer; Ctrl+Q always quits.</source>
        <translation>Gli altri tuoi dispositivi possono ancora raggiungere questo computer con la finestra chiusa. Questo desktop non ha un’icona nell’area di notifica: per riaprire la finestra, avvia di nuovo KELVANE TAVRO. Nelle Impostazioni puoi cambiare questa risposta; Ctrl+Q esce sempre.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Keep hosting</source>
        <translation>Continua a condividere</translation>
    </message>
</context>
<context>
    <name>DeviceAddress</name>
    <message>
        <location filename="../app/core/device_address.cpp" line="+55"/>
        <source>Type an address, such as 192.168.1.20 or studio.local</source>
        <translation>Digita un indirizzo, ad esempio 192.168.1.20 o studio.local</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is not an address</source>
        <translation>%1 non è un indirizzo</translation>
    </message>
</context>
<context>
    <name>DeviceCard</name>
    <message>
        <location filename="../app/ui/home/DeviceCard.qml" line="+209"/>
        <source>Send files</source>
        <translation>Invia file</translation>
    </message>
</context>
<context>
    <name>DeviceSection</name>
    <message>
        <location filename="../app/ui/settings/DeviceSection.qml" line="+20"/>
        <source>This device</source>
        <translation>Questo dispositivo</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+20"/>
        <source>Display name</source>
        <translation>Nome visualizzato</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Shown to other devices on your Wi-Fi</source>
        <translation>Mostrato agli altri dispositivi della tua Wi-Fi</translation>
    </message>
</context>
<context>
    <name>DiagnosticsSection</name>
    <message>
        <location filename="../app/ui/settings/DiagnosticsSection.qml" line="+12"/>
        <source>Local network diagnostics</source>
        <translation>Diagnostica della rete locale</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Re-run checks</source>
        <translation>Ripeti i controlli</translation>
    </message>
</context>
<context>
    <name>FeedHelpDialog</name>
    <message>
        <location filename="../app/ui/camera/FeedHelpDialog.qml" line="+49"/>
        <source>Virtual camera feed is live</source>
        <translation>Il flusso della fotocamera virtuale è attivo</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Use this camera in any app that accepts a camera URL:</source>
        <translation>Usa questa fotocamera in qualsiasi app che accetti un URL di fotocamera:</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Copy URL</source>
        <translation>Copia URL</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Use as a webcam in Zoom, Meet or Teams</source>
        <translation>Usa come webcam in Zoom, Meet o Teams</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>1. In OBS Studio: Sources → + → Media Source → uncheck &quot;Local File&quot; → paste the URL.</source>
        <translation>1. In OBS Studio: Fonti → + → Sorgente multimediale → deseleziona «File locale» → incolla l’URL.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2. Click &quot;Start Virtual Camera&quot; in OBS.</source>
        <translation>2. Fai clic su «Avvia videocamera virtuale» in OBS.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3. In your meeting app, pick &quot;OBS Virtual Camera&quot;.</source>
        <translation>3. Nella tua app per riunioni, scegli «OBS Virtual Camera».</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The feed is only reachable from this computer (127.0.0.1).</source>
        <translation>Il flusso è raggiungibile solo da questo computer (127.0.0.1).</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Got it</source>
        <translation>Ho capito</translation>
    </message>
</context>
<context>
    <name>FormatBytes</name>
    <message>
        <location filename="../app/ui/shared/format_bytes.cpp" line="+23"/>
        <source>%1 B</source>
        <translation>%1 B</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <location filename="../app/ui/home/HomePage.qml" line="+121"/>
        <location line="+379"/>
        <source>Add by address</source>
        <translation>Aggiungi per indirizzo</translation>
    </message>
    <message>
        <location line="-307"/>
        <source>Rescan</source>
        <translation>Cerca di nuovo</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Stop sharing</source>
        <translation>Interrompi condivisione</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Choose files</source>
        <translation>Scegli file</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>No devices yet</source>
        <translation>Ancora nessun dispositivo</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Open KELVANE TAVRO on the other device and keep both on the same Wi-Fi.</source>
        <translation>Apri KELVANE TAVRO sull’altro dispositivo e tieni entrambi sulla stessa Wi-Fi.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep &quot;Allow this device to be controlled&quot; on in Settings on the other device.</source>
        <translation>Lascia attivo «Consenti il controllo di questo dispositivo» nelle Impostazioni dell’altro dispositivo.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Guest or &quot;client isolation&quot; Wi-Fi networks block device-to-device traffic.</source>
        <translation>Le reti Wi-Fi ospiti o con «isolamento dei client» bloccano il traffico tra dispositivi.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Still not found? Add it by its address, shown on its own Devices page next to its name.</source>
        <translation>Ancora non trovato? Aggiungilo tramite il suo indirizzo, mostrato nella sua pagina Dispositivi accanto al nome.</translation>
    </message>
</context>
<context>
    <name>HomeTexts</name>
    <message>
        <location filename="../app/ui/home/home_texts.cpp" line="+31"/>
        <source>Camera shared with %1</source>
        <translation>Fotocamera condivisa con %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Controlled by %1</source>
        <translation>Controllato da %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hosting · ready</source>
        <translation>Condivisione · pronta</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Host offline</source>
        <translation>Host offline</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hosting off</source>
        <translation>Condivisione disattivata</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>— ms</source>
        <translation>— ms</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tap a device to take control</source>
        <translation>Tocca un dispositivo per controllarlo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Scanning your Wi-Fi…</source>
        <translation>Ricerca nella tua Wi-Fi…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Remembered devices</source>
        <translation>Dispositivi memorizzati</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>On this network and remembered</source>
        <translation>In questa rete e memorizzati</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Devices on this network</source>
        <translation>Dispositivi in questa rete</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>no network</source>
        <translation>nessuna rete</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Scanning your Wi-Fi for devices</source>
        <translation>Ricerca di dispositivi nella tua Wi-Fi</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scanning. 1 device found</source>
        <translation>Ricerca. 1 dispositivo trovato</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Scanning. %n devices found</source>
        <translation>
            <numerusform>Ricerca. %n dispositivo trovato</numerusform>
            <numerusform>Ricerca. %n dispositivi trovati</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is viewing this device&apos;s camera</source>
        <translation>%1 sta guardando la fotocamera di questo dispositivo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is controlling this device</source>
        <translation>%1 sta controllando questo dispositivo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop files here to send them to %1</source>
        <translation>Rilascia qui i file per inviarli a %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Connect to %1, %2, %3</source>
        <extracomment>%1 is the device name, %2 its operating system, %3 its address</extracomment>
        <translation>Connetti a %1, %2, %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Send files to %1</source>
        <translation>Invia file a %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop to send to %1</source>
        <translation>Rilascia per inviare a %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Could not send to %1: %2</source>
        <extracomment>%1 is the device name, %2 the reason</extracomment>
        <translation>Impossibile inviare a %1: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not seen yet</source>
        <translation>Non ancora visto</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Last seen %1</source>
        <translation>Visto l’ultima volta %1</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Last seen yesterday %1</source>
        <translation>Visto l’ultima volta ieri %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waking %1…</source>
        <translation>Risveglio di %1…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Could not wake %1: %2</source>
        <extracomment>%1 is the device name, %2 the reason</extracomment>
        <translation>Impossibile risvegliare %1: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Wake %1</source>
        <translation>Risveglia %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is awake</source>
        <translation>%1 è attivo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it did not answer after the wake-up packet. Wake-on-LAN may be off in its firmware or network settings, or it is not plugged in.</source>
        <translation>non ha risposto dopo il pacchetto di risveglio. Il Wake-on-LAN potrebbe essere disattivato nel firmware o nelle impostazioni di rete, oppure non è collegato alla corrente.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No Wake yet: %1&apos;s hardware address is not known. Connect to it once while it is awake, with &quot;Always allow&quot;.</source>
        <translation>Risveglio non ancora possibile: l’indirizzo hardware di %1 non è noto. Connettiti una volta mentre è attivo, con «Consenti sempre».</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No Wake: %1 was last seen on a network this device is not on.</source>
        <translation>Risveglio impossibile: %1 è stato visto l’ultima volta in una rete in cui questo dispositivo non è.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Forget %1</source>
        <translation>Dimentica %1</translation>
    </message>
</context>
<context>
    <name>HostGreeting</name>
    <message>
        <location filename="../app/viewer/host_greeting.cpp" line="+125"/>
        <source>%1 did not check a verification code as it did before: the connection may pass through another device</source>
        <translation>%1 non ha verificato un codice come prima: la connessione potrebbe passare per un altro dispositivo</translation>
    </message>
</context>
<context>
    <name>HostingSection</name>
    <message>
        <location filename="../app/ui/settings/HostingSection.qml" line="+16"/>
        <source>Allow remote control of this device</source>
        <translation>Consenti il controllo remoto di questo dispositivo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hosting &amp; power</source>
        <translation>Condivisione e alimentazione</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Allow this device to be controlled</source>
        <translation>Consenti il controllo di questo dispositivo</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Allow camera access</source>
        <translation>Consenti l’accesso alla fotocamera</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paired devices can open this device&apos;s camera. A red banner shows whenever it is in use.</source>
        <translation>I dispositivi associati possono aprire la fotocamera di questo dispositivo. Un banner rosso compare ogni volta che è in uso.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Share the clipboard</source>
        <translation>Condividi gli appunti</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy on one side and paste on the other while a device controls this one</source>
        <translation>Copia da una parte e incolla dall’altra mentre un dispositivo controlla questo</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Share sound</source>
        <translation>Condividi l’audio</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A device that controls this one hears what this computer plays</source>
        <translation>Un dispositivo che controlla questo sente ciò che riproduce questo computer</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Start at sign-in</source>
        <translation>Avvia all’accesso</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starts in the background (tray / menu bar) when you sign in</source>
        <translation>Si avvia in background (area di notifica / barra dei menu) quando accedi</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>When the window is closed while hosting</source>
        <translation>Quando la finestra viene chiusa durante la condivisione</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Prevent sleep while hosting</source>
        <translation>Impedisci la sospensione durante la condivisione</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Keeps the device reachable</source>
        <translation>Mantiene il dispositivo raggiungibile</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Stay awake with lid closed</source>
        <translation>Resta attivo con il coperchio chiuso</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Needs AC power. The system asks for your password once.</source>
        <translation>Richiede l’alimentazione di rete. Il sistema chiede la password una volta.</translation>
    </message>
</context>
<context>
    <name>LanguageSection</name>
    <message>
        <location filename="../app/ui/settings/LanguageSection.qml" line="+13"/>
        <location line="+9"/>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
</context>
<context>
    <name>LogoMark</name>
    <message>
        <location filename="../app/ui/shared/LogoMark.qml" line="+12"/>
        <source>KELVANE TAVRO logo</source>
        <translation>Logo di KELVANE TAVRO</translation>
    </message>
</context>
<context>
    <name>Os</name>
    <message>
        <location filename="../app/core/device_os.cpp" line="+52"/>
        <location line="+2"/>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
</context>
<context>
    <name>PermissionRow</name>
    <message>
        <location filename="../app/ui/settings/PermissionRow.qml" line="+70"/>
        <source>✓ Granted</source>
        <translation>✓ Concesso</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Restart</source>
        <translation>Riavvia</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Grant</source>
        <translation>Concedi</translation>
    </message>
</context>
<context>
    <name>Quality</name>
    <message>
        <location filename="../app/core/quality_preset.cpp" line="+35"/>
        <location line="+10"/>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Smooth</source>
        <translation>Morbido</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Balanced</source>
        <translation>Bilanciato</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sharp</source>
        <translation>Nitido</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fluid</source>
        <translation>Fluido</translation>
    </message>
</context>
<context>
    <name>QualitySection</name>
    <message>
        <location filename="../app/ui/settings/QualitySection.qml" line="+11"/>
        <source>Default stream quality</source>
        <translation>Qualità predefinita dello stream</translation>
    </message>
</context>
<context>
    <name>RememberedDevices</name>
    <message>
        <location filename="../app/services/remembered_devices.cpp" line="+194"/>
        <source>No remembered device has the id %1</source>
        <translation>Nessun dispositivo memorizzato ha l’id %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 has not told this device how to wake it: connect to it once while it is awake, with &quot;Always allow&quot;</source>
        <translation>%1 non ha detto a questo dispositivo come risvegliarlo: connettiti una volta mentre è attivo, con «Consenti sempre»</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 was last seen on a network this device is not on</source>
        <translation>%1 è stato visto l’ultima volta in una rete in cui questo dispositivo non è</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The wake-up packet for %1 could not be sent</source>
        <translation>Impossibile inviare il pacchetto di risveglio per %1</translation>
    </message>
</context>
<context>
    <name>RemoteSession</name>
    <message>
        <location filename="../app/viewer/remote_session.cpp" line="+68"/>
        <source>No answer from %1: it did not let this device in</source>
        <translation>Nessuna risposta da %1: non ha fatto entrare questo dispositivo</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>%1 presented a different identity. If it was reinstalled, forget it and pair again.</source>
        <translation>%1 ha presentato un’identità diversa. Se è stato reinstallato, dimenticalo e associalo di nuovo.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 refused the connection: KELVANE TAVRO is not hosting there</source>
        <translation>%1 ha rifiutato la connessione: KELVANE TAVRO non sta condividendo lì</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 did not answer</source>
        <translation>%1 non ha risposto</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Connection lost</source>
        <translation>Connessione persa</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+6"/>
        <source>Not connected</source>
        <translation>Non connesso</translation>
    </message>
    <message>
        <location line="+143"/>
        <source>Access denied</source>
        <translation>Accesso negato</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%1 could not share its screen: %2</source>
        <extracomment>%1 is the host&apos;s name, %2 the reason</extracomment>
        <translation>%1 non è riuscito a condividere lo schermo: %2</translation>
    </message>
</context>
<context>
    <name>ScreenshotFile</name>
    <message>
        <location filename="../app/viewer/screenshot_file.cpp" line="+37"/>
        <source>There is no picture yet</source>
        <translation>Ancora nessuna immagine</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Too many screenshots in the same second</source>
        <translation>Troppi screenshot nello stesso secondo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Could not write %1</source>
        <translation>Impossibile scrivere %1</translation>
    </message>
</context>
<context>
    <name>SessionSound</name>
    <message>
        <location filename="../app/viewer/session_sound.cpp" line="+138"/>
        <source>Sound of %1</source>
        <translation>Audio di %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+2"/>
        <source>Sound needs PipeWire on %1</source>
        <translation>L’audio richiede PipeWire su %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>this device</source>
        <translation>questo dispositivo</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <location filename="../app/ui/settings/SettingsPage.qml" line="+35"/>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Offline LAN remote desktop · protocol v2</source>
        <translation>Desktop remoto offline in LAN · protocollo v2</translation>
    </message>
</context>
<context>
    <name>SetupPage</name>
    <message>
        <location filename="../app/ui/setup/SetupPage.qml" line="+44"/>
        <source>Welcome to KELVANE TAVRO</source>
        <translation>Benvenuto in KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>One-time setup. Everything stays on your Wi-Fi: no account, no cloud, no internet.</source>
        <translation>Configurazione una tantum. Tutto resta nella tua Wi-Fi: nessun account, nessun cloud, nessuna connessione a internet.</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Finish setup</source>
        <translation>Completa la configurazione</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>You can skip permissions now and grant them later in Settings.</source>
        <translation>Puoi saltare i permessi ora e concederli più tardi nelle Impostazioni.</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <location filename="../app/ui/Shell.qml" line="+15"/>
        <source>Devices</source>
        <translation>Dispositivi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
</context>
<context>
    <name>SoundWavFile</name>
    <message>
        <location filename="../app/viewer/sound_wav_file.cpp" line="+34"/>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
</context>
<context>
    <name>StatusOverlay</name>
    <message>
        <location filename="../app/ui/viewer/StatusOverlay.qml" line="+161"/>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
</context>
<context>
    <name>TransferRow</name>
    <message>
        <location filename="../app/ui/shared/TransferRow.qml" line="+134"/>
        <source>Show in folder</source>
        <translation>Mostra nella cartella</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Dismiss</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel transfer</source>
        <translation>Annulla trasferimento</translation>
    </message>
</context>
<context>
    <name>TrustedSection</name>
    <message>
        <location filename="../app/ui/settings/TrustedSection.qml" line="+13"/>
        <source>Trusted devices</source>
        <translation>Dispositivi attendibili</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>None yet. Devices you answer with &quot;Always allow&quot; are listed here.</source>
        <translation>Ancora nessuno. Qui compaiono i dispositivi a cui rispondi «Consenti sempre».</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Forget</source>
        <translation>Dimentica</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Forget %1</source>
        <translation>Dimentica %1</translation>
    </message>
</context>
<context>
    <name>ViewerTexts</name>
    <message>
        <location filename="../app/ui/viewer/viewer_texts.cpp" line="+20"/>
        <source>Waiting for approval…</source>
        <translation>In attesa di approvazione…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Allow this device on %1 to continue</source>
        <translation>Consenti questo dispositivo su %1 per continuare</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Connecting to %1…</source>
        <translation>Connessione a %1…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Opening a session on your Wi-Fi</source>
        <translation>Apertura di una sessione nella tua Wi-Fi</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Screen sharing failed on %1</source>
        <translation>Condivisione dello schermo non riuscita su %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waiting for first frame…</source>
        <translation>In attesa della prima immagine…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The host is starting screen capture</source>
        <translation>L’host sta avviando la cattura dello schermo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen capture not allowed on host</source>
        <translation>Cattura dello schermo non consentita sull’host</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finish one-time setup on %1</source>
        <translation>Completa la configurazione una tantum su %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+2"/>
        <source>Reconnecting…</source>
        <translation>Riconnessione…</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1 closed the connection, retrying automatically</source>
        <translation>%1 ha chiuso la connessione, nuovo tentativo automatico</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 stopped answering: a network problem, retrying automatically</source>
        <translation>%1 non risponde più: un problema di rete, nuovo tentativo automatico</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wi-Fi blip detected, retrying automatically</source>
        <translation>Breve interruzione della Wi-Fi, nuovo tentativo automatico</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Couldn&apos;t connect</source>
        <translation>Connessione non riuscita</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connection failed</source>
        <translation>Connessione non riuscita</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Disconnected</source>
        <translation>Disconnesso</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Encrypted</source>
        <translation>Cifrato</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not encrypted</source>
        <translation>Non cifrato</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Verification code %1 %2 · %3 shows the same</source>
        <extracomment>%1 and %2 are the two halves of the six-digit code, %3 the host&apos;s name</extracomment>
        <translation>Codice di verifica %1 %2 · %3 mostra lo stesso</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A terminal is active on %1, where the copy shortcut would stop the running program, so nothing was copied. Click the file in a file manager there, then press Get file.</source>
        <translation>Su %1 è attivo un terminale, dove la scorciatoia di copia fermerebbe il programma in esecuzione, quindi non è stato copiato nulla. Fai clic sul file in un gestore di file lì, poi premi Prendi file.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>your Desktop</source>
        <translation>la tua Scrivania</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Downloads / KELVANE TAVRO</source>
        <translation>Scaricati / KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copying 1 file to %1…</source>
        <extracomment>%1 is the folder the file goes to</extracomment>
        <translation>Copia di 1 file in %1…</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Copying %n files to %1…</source>
        <extracomment>%1 is the folder the files go to</extracomment>
        <translation>
            <numerusform>Copia di %n file in %1…</numerusform>
            <numerusform>Copia di %n file in %1…</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No file selected on %1. Click a file there once, then press Get file.</source>
        <translation>Nessun file selezionato su %1. Fai clic una volta su un file lì, poi premi Prendi file.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Keys stay on this device now. Click the screen to control %1 again.</source>
        <translation>Ora i tasti restano su questo dispositivo. Fai clic sullo schermo per controllare di nuovo %1.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>, primary</source>
        <translation>, principale</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>All monitors</source>
        <translation>Tutti i monitor</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The clipboard holds more than 8 MB: it was not shared</source>
        <translation>Gli appunti contengono più di 8 MB: non sono stati condivisi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1&apos;s clipboard holds more than 8 MB: it was not shared</source>
        <translation>Gli appunti di %1 contengono più di 8 MB: non sono stati condivisi</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 shares its clipboard again</source>
        <translation>%1 condivide di nuovo i suoi appunti</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 turned clipboard sharing off</source>
        <translation>%1 ha disattivato la condivisione degli appunti</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 was disconnected</source>
        <translation>%1 è stato scollegato</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 was disconnected: showing %2</source>
        <extracomment>%1 is the monitor that went away, %2 the monitor shown instead</extracomment>
        <translation>%1 è stato scollegato: viene mostrato %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop to send to %1</source>
        <translation>Rilascia per inviare a %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Saved in Downloads / KELVANE TAVRO</source>
        <translation>Salvato in Scaricati / KELVANE TAVRO</translation>
    </message>
</context>
<context>
    <name>VirtualCameraFeed</name>
    <message>
        <location filename="../app/viewer/virtual_camera_feed.cpp" line="+116"/>
        <source>Port %1 is busy. Close the other camera feed first.</source>
        <translation>La porta %1 è occupata. Chiudi prima l’altro flusso della fotocamera.</translation>
    </message>
</context>
<context>
    <name>WebViewingModel</name>
    <message>
        <location filename="../app/ui/settings/web_viewing_model.cpp" line="+48"/>
        <source>Phones, tablets and computers open this device&apos;s page in a browser and ask for access like any viewer. The browser warns about the certificate: check that it shows this fingerprint.</source>
        <translation>Telefoni, tablet e computer aprono la pagina di questo dispositivo in un browser e chiedono l’accesso come chiunque guardi. Il browser avvisa riguardo al certificato: verifica che mostri questa impronta.</translation>
    </message>
</context>
<context>
    <name>WebViewingRow</name>
    <message>
        <location filename="../app/ui/settings/WebViewingRow.qml" line="+16"/>
        <source>Allow viewing from a web browser</source>
        <translation>Consenti la visione da un browser web</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Certificate fingerprint (SHA-256)</source>
        <translation>Impronta del certificato (SHA-256)</translation>
    </message>
</context>
<context>
    <name>tavro::AddAddressModel</name>
    <message>
        <location filename="../app/ui/home/add_address_model.cpp" line="+30"/>
        <source>Add %1</source>
        <translation>Aggiungi %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Check</source>
        <translation>Verifica</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Addresses cannot be checked here</source>
        <translation>Qui non è possibile verificare gli indirizzi</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Checking %1…</source>
        <translation>Verifica di %1…</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 could not be remembered: the settings cannot be written</source>
        <translation>Impossibile memorizzare %1: non è possibile scrivere le impostazioni</translation>
    </message>
</context>
<context>
    <name>tavro::ApprovalPromptModel</name>
    <message>
        <location filename="../app/ui/approval/approval_prompt_model.cpp" line="+79"/>
        <source>Does %1 show %2?</source>
        <extracomment>%1 is the viewer&apos;s name, %2 the six-digit code</extracomment>
        <translation>%1 mostra %2?</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Not encrypted</source>
        <translation>Non cifrato</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Encrypted</source>
        <translation>Cifrato</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypted · no verification code (older version)</source>
        <translation>Cifrato · nessun codice di verifica (versione precedente)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Encrypted · verification code %1 %2</source>
        <extracomment>%1 and %2 are the two halves of the six-digit code</extracomment>
        <translation>Cifrato · codice di verifica %1 %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 · device id %2</source>
        <extracomment>%1 is the viewer&apos;s network address, %2 its device id</extracomment>
        <translation>%1 · id dispositivo %2</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>1 more request waiting</source>
        <translation>Un’altra richiesta in attesa</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n more requests waiting</source>
        <translation>
            <numerusform>Altra %n richiesta in attesa</numerusform>
            <numerusform>Altre %n richieste in attesa</numerusform>
        </translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Denied automatically in %1 s</source>
        <translation>Rifiuto automatico tra %1 s</translation>
    </message>
    <message>
        <location filename="../app/ui/approval/approval_prompt_model.h" line="+103"/>
        <source>Same code</source>
        <translation>Stesso codice</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Different code</source>
        <translation>Codice diverso</translation>
    </message>
</context>
<context>
    <name>tavro::CameraPageModel</name>
    <message>
        <location filename="../app/ui/camera/camera_page_model.cpp" line="+248"/>
        <source>Virtual camera feed is on (tap to stop)</source>
        <translation>Il flusso della fotocamera virtuale è attivo (tocca per fermarlo)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Use as virtual camera</source>
        <translation>Usa come fotocamera virtuale</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Virtual cam on</source>
        <translation>Cam virtuale attiva</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Virtual cam</source>
        <translation>Cam virtuale</translation>
    </message>
</context>
<context>
    <name>tavro::ConnectChooserModel</name>
    <message>
        <location filename="../app/ui/viewer/connect_chooser_model.cpp" line="+38"/>
        <source>See the screen and control it with mouse, touch and keyboard</source>
        <translation>Vedi lo schermo e controllalo con mouse, tocco e tastiera</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not available: Apple doesn&apos;t let any app share or control an iPhone/iPad screen</source>
        <translation>Non disponibile: Apple non consente ad alcuna app di condividere o controllare lo schermo di un iPhone/iPad</translation>
    </message>
    <message>
        <location filename="../app/ui/viewer/connect_chooser_model.h" line="+54"/>
        <source>Screen access</source>
        <translation>Accesso allo schermo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera access</source>
        <translation>Accesso alla fotocamera</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Live camera view. Use it as a virtual webcam on this device</source>
        <translation>Vista dal vivo della fotocamera. Usala come webcam virtuale su questo dispositivo</translation>
    </message>
</context>
<context>
    <name>tavro::ControlBarModel</name>
    <message>
        <location filename="../app/ui/viewer/control_bar_model.cpp" line="+31"/>
        <source>Connecting</source>
        <translation>Connessione</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stalled</source>
        <translation>Bloccato</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connection stalled…</source>
        <translation>Connessione bloccata…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 · %2 ms · %3 Mb/s</source>
        <extracomment>%1 is the pictures per second, %2 the round trip in milliseconds, %3 the rate</extracomment>
        <translation>%1 · %2 ms · %3 Mb/s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Idle</source>
        <translation>Inattivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Reconnecting</source>
        <translation>Riconnessione</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed</source>
        <translation>Non riuscito</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Closed</source>
        <translation>Chiuso</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>adapts to Wi-Fi</source>
        <translation>si adatta alla Wi-Fi</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 fps · %2</source>
        <extracomment>%1 is the pictures per second, %2 the picture size</extracomment>
        <translation>%1 fps · %2</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Fit to window</source>
        <translation>Adatta alla finestra</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Actual size (1:1)</source>
        <translation>Dimensioni reali (1:1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fit</source>
        <translation>Adatta</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Send files to %1 (or drag &amp; drop onto the screen)</source>
        <translation>Invia file a %1 (o trascinali sullo schermo)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Trackpad mode (tap to switch to direct touch)</source>
        <translation>Modalità trackpad (tocca per passare al tocco diretto)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Direct touch (tap for trackpad)</source>
        <translation>Tocco diretto (tocca per il trackpad)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This PC&apos;s pointer is hidden, only the remote pointer shows (click to show it)</source>
        <translation>Il puntatore di questo PC è nascosto, si vede solo quello remoto (fai clic per mostrarlo)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hide this PC&apos;s pointer over the remote screen</source>
        <translation>Nascondi il puntatore di questo PC sullo schermo remoto</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Exit fullscreen (%1)</source>
        <translation>Esci da schermo intero (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fullscreen (%1 leaves it)</source>
        <translation>Schermo intero (%1 per uscire)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the remote screen</source>
        <translation>lo schermo remoto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Get file: select a file on %1 first. This presses the copy shortcut there (never in a terminal), copies the selected files to your Desktop and puts the clipboard of %1 back as it was.</source>
        <translation>Prendi file: seleziona prima un file su %1. Questo preme lì la scorciatoia di copia (mai in un terminale), copia i file selezionati sulla tua Scrivania e rimette gli appunti di %1 com’erano.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>On-screen keyboard. Every key goes to the remote device; press %1 together to give the keyboard back to this device</source>
        <translation>Tastiera su schermo. Ogni tasto va al dispositivo remoto; premi insieme %1 per restituire la tastiera a questo dispositivo</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Send Ctrl+Alt+Del</source>
        <translation>Invia Ctrl+Alt+Canc</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send lock screen (Ctrl+Cmd+Q)</source>
        <translation>Invia blocco schermo (Ctrl+Cmd+Q)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Send lock screen (Super+L)</source>
        <translation>Invia blocco schermo (Super+L)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send switch window (Cmd+Tab)</source>
        <translation>Invia cambio finestra (Cmd+Tab)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Send switch window (Alt+Tab)</source>
        <translation>Invia cambio finestra (Alt+Tab)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Release keyboard (%1)</source>
        <translation>Rilascia la tastiera (%1)</translation>
    </message>
    <message>
        <location filename="../app/ui/viewer/control_bar_model.h" line="+151"/>
        <source>888 fps · 8888 ms · 888.8 Mb/s</source>
        <translation>888 fps · 8888 ms · 888,8 Mb/s</translation>
    </message>
</context>
<context>
    <name>tavro::FilePickers</name>
    <message>
        <location filename="../app/ui/shared/file_pickers.cpp" line="+137"/>
        <source>Pick pictures and videos</source>
        <translation>Scegli foto e video</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Any files</source>
        <translation>Qualsiasi file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Documents, archives, apps, anything</source>
        <translation>Documenti, archivi, app, qualsiasi cosa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A whole folder</source>
        <translation>Un’intera cartella</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sends every file inside it</source>
        <translation>Invia ogni file al suo interno</translation>
    </message>
    <message>
        <location filename="../app/ui/shared/file_pickers.h" line="+31"/>
        <source>Photos &amp; videos</source>
        <translation>Foto e video</translation>
    </message>
</context>
<context>
    <name>tavro::HomeViewModel</name>
    <message>
        <location filename="../app/ui/home/home_view_model.cpp" line="+120"/>
        <source>Disconnect %1</source>
        <translation>Disconnetti %1</translation>
    </message>
</context>
<context>
    <name>tavro::LanguageSectionModel</name>
    <message>
        <location filename="../app/ui/settings/language_section_model.cpp" line="+21"/>
        <source>System default</source>
        <translation>Predefinita di sistema</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Applies after a restart</source>
        <translation>Vale dopo un riavvio</translation>
    </message>
</context>
<context>
    <name>tavro::PeerPageModel</name>
    <message>
        <location filename="../app/ui/shared/peer_page_model.cpp" line="+108"/>
        <source>Forget %1</source>
        <translation>Dimentica %1</translation>
    </message>
</context>
<context>
    <name>tavro::PermissionRowModel</name>
    <message>
        <location filename="../app/ui/settings/permission_row_model.cpp" line="+28"/>
        <source>Screen Recording</source>
        <translation>Registrazione schermo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Accessibility</source>
        <translation>Accessibilità</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera</source>
        <translation>Fotocamera</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+7"/>
        <source>Lets viewers see this computer&apos;s screen</source>
        <translation>Permette a chi guarda di vedere lo schermo di questo computer</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+10"/>
        <source>Lets viewers move the mouse and type</source>
        <translation>Permette a chi guarda di muovere il mouse e digitare</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Lets paired devices view this camera</source>
        <translation>Permette ai dispositivi associati di vedere questa fotocamera</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Lets viewers see this computer&apos;s screen. Already switched on in System Settings? Restart the app.</source>
        <translation>Permette a chi guarda di vedere lo schermo di questo computer. Già attivato nelle impostazioni di sistema? Riavvia l’app.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Lets paired devices view this camera (always shown here while in use)</source>
        <translation>Permette ai dispositivi associati di vedere questa fotocamera (sempre indicato qui durante l’uso)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>: granted</source>
        <translation>: concesso</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>: not granted yet</source>
        <translation>: non ancora concesso</translation>
    </message>
</context>
<context>
    <name>tavro::SettingsViewModel</name>
    <message>
        <location filename="../app/ui/settings/settings_view_model.cpp" line="+50"/>
        <source>Listening on TCP %1 when on</source>
        <translation>In ascolto su TCP %1 quando attivo</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Local IPv4</source>
        <translation>IPv4 locale</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none (not on Wi-Fi?)</source>
        <translation>nessuno (non in Wi-Fi?)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Session server</source>
        <translation>Server di sessione</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>listening :%1</source>
        <translation>in ascolto :%1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mDNS browse</source>
        <translation>Ricerca mDNS</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+5"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>mDNS advertise</source>
        <translation>Annuncio mDNS</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Devices found</source>
        <translation>Dispositivi trovati</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen and input</source>
        <translation>Schermo e input</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wayland (desktop portal)</source>
        <translation>Wayland (portale del desktop)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Device ID</source>
        <translation>ID dispositivo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Last error</source>
        <translation>Ultimo errore</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No certificate</source>
        <translation>Nessun certificato</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Sleep is not prevented: %1</source>
        <translation>La sospensione non viene impedita: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Not kept awake: %1</source>
        <translation>Non mantenuto attivo: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Auto follows the Wi-Fi: when it gets slow, H.264 pictures are sent coarser and JPEG pictures at a lower quality; both sharpen again when it recovers. Fluid (60 fps) is chosen in the viewer, on hosts that send H.264.</source>
        <translation>Auto segue la Wi-Fi: quando rallenta, le immagini H.264 vengono inviate più grossolane e quelle JPEG a qualità inferiore; entrambe tornano nitide quando si riprende. Fluido (60 fps) si sceglie nel visualizzatore, sugli host che inviano H.264.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ask</source>
        <translation>Chiedi</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keep hosting</source>
        <translation>Continua a condividere</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Keep hosting hides the window: start KELVANE TAVRO again to bring it back. Ctrl+Q always quits.</source>
        <translation>Continua a condividere nasconde la finestra: avvia di nuovo KELVANE TAVRO per riaverla. Ctrl+Q esce sempre.</translation>
    </message>
</context>
<context>
    <name>tavro::TavroAppModel</name>
    <message>
        <location filename="../app/ui/tavro_app_model.cpp" line="+38"/>
        <source>KELVANE TAVRO kept hosting while its window was closed. Quit to stop hosting and end the program.</source>
        <translation>KELVANE TAVRO ha continuato a condividere con la finestra chiusa. Esci per interrompere la condivisione e chiudere il programma.</translation>
    </message>
</context>
<context>
    <name>tavro::TransfersOverlayModel</name>
    <message>
        <location filename="../app/ui/shared/transfers_overlay_model.cpp" line="+183"/>
        <source>under a minute left</source>
        <translation>meno di un minuto rimanente</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 min left</source>
        <translation>%1 min rimanenti</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 h %2 min left</source>
        <extracomment>%1 is hours, %2 minutes</extracomment>
        <translation>%1 h %2 min rimanenti</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Waiting for %1 to accept…</source>
        <translation>In attesa che %1 accetti…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Resumed · </source>
        <translation>Ripreso · </translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+18"/>
        <source>From</source>
        <translation>Da</translation>
    </message>
    <message>
        <location line="-18"/>
        <location line="+18"/>
        <source>To</source>
        <translation>A</translation>
    </message>
    <message>
        <location line="-25"/>
        <location line="+13"/>
        <source>Paused — waiting for %1 · %2 / %3</source>
        <extracomment>%1 is the device name, %2 the bytes done, %3 the file size</extracomment>
        <translation>In pausa — in attesa di %1 · %2 / %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Saved from %1 · %2</source>
        <extracomment>%1 is the device name, %2 the file size</extracomment>
        <translation>Salvato da %1 · %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sent to %1 · %2</source>
        <extracomment>%1 is the device name, %2 the file size</extracomment>
        <translation>Inviato a %1 · %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancelled</source>
        <translation>Annullato</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed</source>
        <translation>Non riuscito</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>%1 transfer</source>
        <translation>Trasferimento di %1</translation>
    </message>
</context>
<context>
    <name>tavro::ViewerPageModel</name>
    <message>
        <location filename="../app/ui/viewer/viewer_page_model.cpp" line="+309"/>
        <source>Screenshot saved to %1</source>
        <translation>Screenshot salvato in %1</translation>
    </message>
</context>
</TS>
