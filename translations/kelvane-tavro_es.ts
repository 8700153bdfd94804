<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AccessApprover</name>
    <message>
        <location filename="../app/host/access_approver.cpp" line="+20"/>
        <source>Deny</source>
        <translation>Denegar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Allow once</source>
        <translation>Permitir una vez</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Always allow</source>
        <translation>Permitir siempre</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 claims to be a device you trusted before, but could not prove it</source>
        <translation>%1 dice ser un dispositivo en el que confiaste, pero no pudo demostrarlo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 wants to control this device from a web browser</source>
        <translation>%1 quiere controlar este dispositivo desde un navegador web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to control this device</source>
        <translation>%1 quiere controlar este dispositivo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 wants to watch this device&apos;s camera from a web browser</source>
        <translation>%1 quiere ver la cámara de este dispositivo desde un navegador web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to watch this device&apos;s camera</source>
        <translation>%1 quiere ver la cámara de este dispositivo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 wants to send files to this device from a web browser</source>
        <translation>%1 quiere enviar archivos a este dispositivo desde un navegador web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to send files to this device</source>
        <translation>%1 quiere enviar archivos a este dispositivo</translation>
    </message>
</context>
<context>
    <name>AccessRequest</name>
    <message>
        <location line="+14"/>
        <source>%1 shows no verification code, so it can only be allowed once</source>
        <translation>%1 no muestra código de verificación, así que solo se puede permitir una vez</translation>
    </message>
</context>
<context>
    <name>AddAddressDialog</name>
    <message>
        <location filename="../app/ui/home/AddAddressDialog.qml" line="+60"/>
        <source>Add by address</source>
        <translation>Añadir por dirección</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>For a device that does not show up by itself: type its address or name, such as 192.168.1.23, 192.168.1.23:47800, studio.local or an IPv6 address.</source>
        <translation>Para un dispositivo que no aparece por sí solo: escribe su dirección o su nombre, como 192.168.1.23, 192.168.1.23:47800, studio.local o una dirección IPv6.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>192.168.1.23 or studio.local</source>
        <translation>192.168.1.23 o studio.local</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Check</source>
        <translation>Comprobar</translation>
    </message>
</context>
<context>
    <name>AddressCheck</name>
    <message>
        <location filename="../app/services/address_check.cpp" line="+41"/>
        <source>No answer from %1 — is hosting on there?</source>
        <translation>Sin respuesta de %1: ¿está activado el anfitrión allí?</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>%1 was not found on the network</source>
        <translation>No se encontró %1 en la red</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>%1 refused the connection — is hosting on there?</source>
        <translation>%1 rechazó la conexión: ¿está activado el anfitrión allí?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 answered, but not as a device that hosts</source>
        <translation>%1 respondió, pero no como un dispositivo anfitrión</translation>
    </message>
</context>
<context>
    <name>ApprovalWindow</name>
    <message>
        <location filename="../app/ui/approval/ApprovalWindow.qml" line="+21"/>
        <source>Access request</source>
        <translation>Solicitud de acceso</translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Only allow devices you know. &quot;Always allow&quot; lets this device in again without asking; you can forget it in Settings.</source>
        <translation>Permite solo dispositivos que conozcas. «Permitir siempre» deja entrar a este dispositivo de nuevo sin preguntar; puedes olvidarlo en Ajustes.</translation>
    </message>
</context>
<context>
    <name>BackgroundNote</name>
    <message>
        <location filename="../app/ui/BackgroundNote.qml" line="+34"/>
        <source>Keep hosting</source>
        <translation>Seguir como anfitrión</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>ByeText</name>
    <message>
        <location filename="../app/viewer/bye_text.cpp" line="+19"/>
        <source>%1 stopped sharing its camera</source>
        <translation>%1 dejó de compartir su cámara</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Another device opened this camera</source>
        <translation>Otro dispositivo abrió esta cámara</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Another device took over this session</source>
        <translation>Otro dispositivo tomó esta sesión</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 ended the session</source>
        <translation>%1 terminó la sesión</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 stopped hosting</source>
        <translation>%1 dejó de ser anfitrión</translation>
    </message>
</context>
<context>
    <name>CameraBar</name>
    <message>
        <location filename="../app/ui/camera/CameraBar.qml" line="+27"/>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Switch camera</source>
        <translation>Cambiar de cámara</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Mirror</source>
        <translation>Espejo</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save snapshot</source>
        <translation>Guardar captura</translation>
    </message>
</context>
<context>
    <name>CameraPage</name>
    <message>
        <location filename="../app/ui/camera/CameraPage.qml" line="+31"/>
        <source>Snapshot saved</source>
        <translation>Captura guardada</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
</context>
<context>
    <name>CameraTexts</name>
    <message>
        <location filename="../app/ui/camera/camera_texts.cpp" line="+23"/>
        <source>Camera not available</source>
        <translation>Cámara no disponible</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No camera found on %1</source>
        <translation>No se encontró ninguna cámara en %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waiting for approval…</source>
        <translation>Esperando aprobación…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connecting to %1…</source>
        <translation>Conectando con %1…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Starting camera…</source>
        <translation>Iniciando la cámara…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera permission needed on %1</source>
        <translation>Se necesita permiso de cámara en %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Allow this device on %1 to continue</source>
        <translation>Permite este dispositivo en %1 para continuar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The host always shows that its camera is being viewed</source>
        <translation>El anfitrión siempre muestra que se está viendo su cámara</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open KELVANE TAVRO there → Settings → Camera → Grant</source>
        <translation>Abre allí KELVANE TAVRO → Ajustes → Cámara → Conceder</translation>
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
        <translation>Desconectar</translation>
    </message>
    <message>
        <location line="-265"/>
        <location line="+36"/>
        <source>Back (disconnect)</source>
        <translation>Atrás (desconectar)</translation>
    </message>
    <message>
        <location line="-29"/>
        <source>Show controls</source>
        <translation>Mostrar controles</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Hide controls</source>
        <translation>Ocultar controles</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Quality / FPS</source>
        <translation>Calidad / FPS</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Shared clipboard: on</source>
        <translation>Portapapeles compartido: activado</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Shared clipboard: off</source>
        <translation>Portapapeles compartido: desactivado</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Get file</source>
        <translation>Traer archivo</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>More</source>
        <translation>Más</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Every control shows in the bar</source>
        <translation>Todos los controles están en la barra</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Save screenshot</source>
        <translation>Guardar captura de pantalla</translation>
    </message>
</context>
<context>
    <name>DesktopShell</name>
    <message>
        <location filename="../app/shell/desktop_shell.cpp" line="+95"/>
        <source>Camera shared with %1</source>
        <translation>Cámara compartida con %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Controlled by %1</source>
        <translation>Controlado por %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hosting · ready</source>
        <translation>Anfitrión · listo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hosting off</source>
        <translation>Anfitrión desactivado</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Open KELVANE TAVRO</source>
        <translation>Abrir KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stop hosting</source>
        <translation>Dejar de ser anfitrión</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start hosting</source>
        <translation>Ser anfitrión</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+71"/>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Keep hosting with the window closed?</source>
        <translation>¿Seguir como anfitrión con la ventana cerrada?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your other devices can still reach this computer while the window is closed. This desktop has no tray icon: to open the window again, start KELVANE TAVRO again. Settings changes this answer; Ctrl+Q always quits.</source>
        <translation>Tus otros dispositivos pueden seguir llegando a este ordenador con la ventana cerrada. Este escritorio no tiene icono en la bandeja: para abrir la ventana de nuevo, vuelve a iniciar KELVANE TAVRO. En Ajustes puedes cambiar esta respuesta; Ctrl+Q siempre sale.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Keep hosting</source>
        <translation>Seguir como anfitrión</translation>
    </message>
</context>
<context>
    <name>DeviceAddress</name>
    <message>
        <location filename="../app/core/device_address.cpp" line="+55"/>
        <source>Type an address, such as 192.168.1.20 or studio.local</source>
        <translation>Escribe una dirección, como 192.168.1.20 o studio.local</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is not an address</source>
        <translation>%1 no es una dirección</translation>
    </message>
</context>
<context>
    <name>DeviceCard</name>
    <message>
        <location filename="../app/ui/home/DeviceCard.qml" line="+209"/>
        <source>Send files</source>
        <translation>Enviar archivos</translation>
    </message>
</context>
<context>
    <name>DeviceSection</name>
    <message>
        <location filename="../app/ui/settings/DeviceSection.qml" line="+20"/>
        <source>This device</source>
        <translation>Este dispositivo</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+20"/>
        <source>Display name</source>
        <translation>Nombre visible</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Shown to other devices on your Wi-Fi</source>
        <translation>Se muestra a otros dispositivos de tu Wi-Fi</translation>
    </message>
</context>
<context>
    <name>DiagnosticsSection</name>
    <message>
        <location filename="../app/ui/settings/DiagnosticsSection.qml" line="+12"/>
        <source>Local network diagnostics</source>
        <translation>Diagnóstico de la red local</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Re-run checks</source>
        <translation>Repetir comprobaciones</translation>
    </message>
</context>
<context>
    <name>FeedHelpDialog</name>
    <message>
        <location filename="../app/ui/camera/FeedHelpDialog.qml" line="+49"/>
        <source>Virtual camera feed is live</source>
        <translation>La señal de la cámara virtual está activa</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Use this camera in any app that accepts a camera URL:</source>
        <translation>Usa esta cámara en cualquier aplicación que acepte una URL de cámara:</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Copy URL</source>
        <translation>Copiar URL</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Use as a webcam in Zoom, Meet or Teams</source>
        <translation>Usar como webcam en Zoom, Meet o Teams</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>1. In OBS Studio: Sources → + → Media Source → uncheck &quot;Local File&quot; → paste the URL.</source>
        <translation>1. En OBS Studio: Fuentes → + → Fuente multimedia → desmarca «Archivo local» → pega la URL.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2. Click &quot;Start Virtual Camera&quot; in OBS.</source>
        <translation>2. Pulsa «Iniciar cámara virtual» en OBS.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3. In your meeting app, pick &quot;OBS Virtual Camera&quot;.</source>
        <translation>3. En tu aplicación de reuniones, elige «OBS Virtual Camera».</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The feed is only reachable from this computer (127.0.0.1).</source>
        <translation>La señal solo es accesible desde este ordenador (127.0.0.1).</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Got it</source>
        <translation>Entendido</translation>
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
        <translation>Añadir por dirección</translation>
    </message>
    <message>
        <location line="-307"/>
        <source>Rescan</source>
        <translation>Volver a buscar</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Stop sharing</source>
        <translation>Dejar de compartir</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Choose files</source>
        <translation>Elegir archivos</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>No devices yet</source>
        <translation>Aún no hay dispositivos</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Open KELVANE TAVRO on the other device and keep both on the same Wi-Fi.</source>
        <translation>Abre KELVANE TAVRO en el otro dispositivo y mantén ambos en la misma Wi-Fi.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep &quot;Allow this device to be controlled&quot; on in Settings on the other device.</source>
        <translation>Mantén activado «Permitir controlar este dispositivo» en los Ajustes del otro dispositivo.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Guest or &quot;client isolation&quot; Wi-Fi networks block device-to-device traffic.</source>
        <translation>Las redes Wi-Fi de invitados o con «aislamiento de clientes» bloquean el tráfico entre dispositivos.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Still not found? Add it by its address, shown on its own Devices page next to its name.</source>
        <translation>¿Sigue sin aparecer? Añádelo por su dirección, que se muestra en su propia página Dispositivos junto a su nombre.</translation>
    </message>
</context>
<context>
    <name>HomeTexts</name>
    <message>
        <location filename="../app/ui/home/home_texts.cpp" line="+31"/>
        <source>Camera shared with %1</source>
        <translation>Cámara compartida con %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Controlled by %1</source>
        <translation>Controlado por %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hosting · ready</source>
        <translation>Anfitrión · listo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Host offline</source>
        <translation>Anfitrión sin conexión</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hosting off</source>
        <translation>Anfitrión desactivado</translation>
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
        <translation>Toca un dispositivo para tomar el control</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Scanning your Wi-Fi…</source>
        <translation>Buscando en tu Wi-Fi…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Remembered devices</source>
        <translation>Dispositivos recordados</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>On this network and remembered</source>
        <translation>En esta red y recordados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Devices on this network</source>
        <translation>Dispositivos en esta red</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>no network</source>
        <translation>sin red</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Scanning your Wi-Fi for devices</source>
        <translation>Buscando dispositivos en tu Wi-Fi</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scanning. 1 device found</source>
        <translation>Buscando. 1 dispositivo encontrado</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Scanning. %n devices found</source>
        <translation>
            <numerusform>Buscando. %n dispositivo encontrado</numerusform>
            <numerusform>Buscando. %n dispositivos encontrados</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is viewing this device&apos;s camera</source>
        <translation>%1 está viendo la cámara de este dispositivo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is controlling this device</source>
        <translation>%1 está controlando este dispositivo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop files here to send them to %1</source>
        <translation>Suelta archivos aquí para enviarlos a %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Connect to %1, %2, %3</source>
        <extracomment>%1 is the device name, %2 its operating system, %3 its address</extracomment>
        <translation>Conectar con %1, %2, %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Send files to %1</source>
        <translation>Enviar archivos a %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop to send to %1</source>
        <translation>Suelta para enviar a %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Could not send to %1: %2</source>
        <extracomment>%1 is the device name, %2 the reason</extracomment>
        <translation>No se pudo enviar a %1: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not seen yet</source>
        <translation>Aún no visto</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Last seen %1</source>
        <translation>Visto por última vez %1</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Last seen yesterday %1</source>
        <translation>Visto por última vez ayer %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Online</source>
        <translation>En línea</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waking %1…</source>
        <translation>Despertando %1…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Could not wake %1: %2</source>
        <extracomment>%1 is the device name, %2 the reason</extracomment>
        <translation>No se pudo despertar %1: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Wake %1</source>
        <translation>Despertar %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is awake</source>
        <translation>%1 está despierto</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it did not answer after the wake-up packet. Wake-on-LAN may be off in its firmware or network settings, or it is not plugged in.</source>
        <translation>no respondió tras el paquete de activación. Puede que Wake-on-LAN esté desactivado en su firmware o en sus ajustes de red, o que no esté enchufado.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No Wake yet: %1&apos;s hardware address is not known. Connect to it once while it is awake, with &quot;Always allow&quot;.</source>
        <translation>Aún no se puede despertar: no se conoce la dirección de hardware de %1. Conéctate una vez mientras esté despierto, con «Permitir siempre».</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No Wake: %1 was last seen on a network this device is not on.</source>
        <translation>No se puede despertar: %1 se vio por última vez en una red en la que no está este dispositivo.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Forget %1</source>
        <translation>Olvidar %1</translation>
    </message>
</context>
<context>
    <name>HostGreeting</name>
    <message>
        <location filename="../app/viewer/host_greeting.cpp" line="+125"/>
        <source>%1 did not check a verification code as it did before: the connection may pass through another device</source>
        <translation>%1 no comprobó un código de verificación como antes: puede que la conexión pase por otro dispositivo</translation>
    </message>
</context>
<context>
    <name>HostingSection</name>
    <message>
        <location filename="../app/ui/settings/HostingSection.qml" line="+16"/>
        <source>Allow remote control of this device</source>
        <translation>Permitir el control remoto de este dispositivo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hosting &amp; power</source>
        <translation>Anfitrión y energía</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Allow this device to be controlled</source>
        <translation>Permitir controlar este dispositivo</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Allow camera access</source>
        <translation>Permitir acceso a la cámara</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paired devices can open this device&apos;s camera. A red banner shows whenever it is in use.</source>
        <translation>Los dispositivos vinculados pueden abrir la cámara de este dispositivo. Un aviso rojo aparece siempre que está en uso.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Share the clipboard</source>
        <translation>Compartir el portapapeles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy on one side and paste on the other while a device controls this one</source>
        <translation>Copia en un lado y pega en el otro mientras un dispositivo controla este</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Share sound</source>
        <translation>Compartir sonido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A device that controls this one hears what this computer plays</source>
        <translation>Un dispositivo que controla este oye lo que reproduce este ordenador</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Start at sign-in</source>
        <translation>Iniciar al iniciar sesión</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starts in the background (tray / menu bar) when you sign in</source>
        <translation>Se inicia en segundo plano (bandeja / barra de menús) al iniciar sesión</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>When the window is closed while hosting</source>
        <translation>Al cerrar la ventana siendo anfitrión</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Prevent sleep while hosting</source>
        <translation>Evitar la suspensión siendo anfitrión</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Keeps the device reachable</source>
        <translation>Mantiene el dispositivo accesible</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Stay awake with lid closed</source>
        <translation>Seguir activo con la tapa cerrada</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Needs AC power. The system asks for your password once.</source>
        <translation>Necesita corriente. El sistema pide tu contraseña una vez.</translation>
    </message>
</context>
<context>
    <name>LanguageSection</name>
    <message>
        <location filename="../app/ui/settings/LanguageSection.qml" line="+13"/>
        <location line="+9"/>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
</context>
<context>
    <name>LogoMark</name>
    <message>
        <location filename="../app/ui/shared/LogoMark.qml" line="+12"/>
        <source>KELVANE TAVRO logo</source>
        <translation>Logotipo de KELVANE TAVRO</translation>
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
        <translation>✓ Concedido</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Grant</source>
        <translation>Conceder</translation>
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
        <translation>Suave</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Balanced</source>
        <translation>Equilibrado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sharp</source>
        <translation>Nítido</translation>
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
        <translation>Calidad de transmisión predeterminada</translation>
    </message>
</context>
<context>
    <name>RememberedDevices</name>
    <message>
        <location filename="../app/services/remembered_devices.cpp" line="+194"/>
        <source>No remembered device has the id %1</source>
        <translation>Ningún dispositivo recordado tiene el id %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 has not told this device how to wake it: connect to it once while it is awake, with &quot;Always allow&quot;</source>
        <translation>%1 no ha dicho a este dispositivo cómo despertarlo: conéctate una vez mientras esté despierto, con «Permitir siempre»</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 was last seen on a network this device is not on</source>
        <translation>%1 se vio por última vez en una red en la que no está este dispositivo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The wake-up packet for %1 could not be sent</source>
        <translation>No se pudo enviar el paquete de activación para %1</translation>
    </message>
</context>
<context>
    <name>RemoteSession</name>
    <message>
        <location filename="../app/viewer/remote_session.cpp" line="+68"/>
        <source>No answer from %1: it did not let this device in</source>
        <translation>Sin respuesta de %1: no dejó entrar a este dispositivo</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>%1 presented a different identity. If it was reinstalled, forget it and pair again.</source>
        <translation>%1 presentó una identidad distinta. Si se reinstaló, olvídalo y vuelve a vincularlo.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 refused the connection: KELVANE TAVRO is not hosting there</source>
        <translation>%1 rechazó la conexión: KELVANE TAVRO no es anfitrión allí</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 did not answer</source>
        <translation>%1 no respondió</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Connection lost</source>
        <translation>Conexión perdida</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+6"/>
        <source>Not connected</source>
        <translation>No conectado</translation>
    </message>
    <message>
        <location line="+143"/>
        <source>Access denied</source>
        <translation>Acceso denegado</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%1 could not share its screen: %2</source>
        <extracomment>%1 is the host&apos;s name, %2 the reason</extracomment>
        <translation>%1 no pudo compartir su pantalla: %2</translation>
    </message>
</context>
<context>
    <name>ScreenshotFile</name>
    <message>
        <location filename="../app/viewer/screenshot_file.cpp" line="+37"/>
        <source>There is no picture yet</source>
        <translation>Aún no hay imagen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Too many screenshots in the same second</source>
        <translation>Demasiadas capturas en el mismo segundo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Could not write %1</source>
        <translation>No se pudo escribir %1</translation>
    </message>
</context>
<context>
    <name>SessionSound</name>
    <message>
        <location filename="../app/viewer/session_sound.cpp" line="+138"/>
        <source>Sound of %1</source>
        <translation>Sonido de %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+2"/>
        <source>Sound needs PipeWire on %1</source>
        <translation>El sonido necesita PipeWire en %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>this device</source>
        <translation>este dispositivo</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <location filename="../app/ui/settings/SettingsPage.qml" line="+35"/>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Offline LAN remote desktop · protocol v2</source>
        <translation>Escritorio remoto sin conexión en la LAN · protocolo v2</translation>
    </message>
</context>
<context>
    <name>SetupPage</name>
    <message>
        <location filename="../app/ui/setup/SetupPage.qml" line="+44"/>
        <source>Welcome to KELVANE TAVRO</source>
        <translation>Te damos la bienvenida a KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>One-time setup. Everything stays on your Wi-Fi: no account, no cloud, no internet.</source>
        <translation>Configuración única. Todo se queda en tu Wi-Fi: sin cuenta, sin nube, sin internet.</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Finish setup</source>
        <translation>Terminar la configuración</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>You can skip permissions now and grant them later in Settings.</source>
        <translation>Puedes omitir los permisos ahora y concederlos más tarde en Ajustes.</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <location filename="../app/ui/Shell.qml" line="+15"/>
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
</context>
<context>
    <name>SoundWavFile</name>
    <message>
        <location filename="../app/viewer/sound_wav_file.cpp" line="+34"/>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
</context>
<context>
    <name>StatusOverlay</name>
    <message>
        <location filename="../app/ui/viewer/StatusOverlay.qml" line="+161"/>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>TransferRow</name>
    <message>
        <location filename="../app/ui/shared/TransferRow.qml" line="+134"/>
        <source>Show in folder</source>
        <translation>Mostrar en la carpeta</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel transfer</source>
        <translation>Cancelar transferencia</translation>
    </message>
</context>
<context>
    <name>TrustedSection</name>
    <message>
        <location filename="../app/ui/settings/TrustedSection.qml" line="+13"/>
        <source>Trusted devices</source>
        <translation>Dispositivos de confianza</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>None yet. Devices you answer with &quot;Always allow&quot; are listed here.</source>
        <translation>Ninguno aún. Aquí aparecen los dispositivos a los que respondas «Permitir siempre».</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Forget</source>
        <translation>Olvidar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Forget %1</source>
        <translation>Olvidar %1</translation>
    </message>
</context>
<context>
    <name>ViewerTexts</name>
    <message>
        <location filename="../app/ui/viewer/viewer_texts.cpp" line="+20"/>
        <source>Waiting for approval…</source>
        <translation>Esperando aprobación…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Allow this device on %1 to continue</source>
        <translation>Permite este dispositivo en %1 para continuar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Connecting to %1…</source>
        <translation>Conectando con %1…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Opening a session on your Wi-Fi</source>
        <translation>Abriendo una sesión en tu Wi-Fi</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Screen sharing failed on %1</source>
        <translation>Falló el uso compartido de pantalla en %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waiting for first frame…</source>
        <translation>Esperando la primera imagen…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The host is starting screen capture</source>
        <translation>El anfitrión está iniciando la captura de pantalla</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen capture not allowed on host</source>
        <translation>Captura de pantalla no permitida en el anfitrión</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finish one-time setup on %1</source>
        <translation>Termina la configuración única en %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+2"/>
        <source>Reconnecting…</source>
        <translation>Reconectando…</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1 closed the connection, retrying automatically</source>
        <translation>%1 cerró la conexión, reintentando automáticamente</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 stopped answering: a network problem, retrying automatically</source>
        <translation>%1 dejó de responder: un problema de red, reintentando automáticamente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wi-Fi blip detected, retrying automatically</source>
        <translation>Corte breve de Wi-Fi, reintentando automáticamente</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Couldn&apos;t connect</source>
        <translation>No se pudo conectar</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connection failed</source>
        <translation>Falló la conexión</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Encrypted</source>
        <translation>Cifrado</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not encrypted</source>
        <translation>Sin cifrar</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Verification code %1 %2 · %3 shows the same</source>
        <extracomment>%1 and %2 are the two halves of the six-digit code, %3 the host&apos;s name</extracomment>
        <translation>Código de verificación %1 %2 · %3 muestra el mismo</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A terminal is active on %1, where the copy shortcut would stop the running program, so nothing was copied. Click the file in a file manager there, then press Get file.</source>
        <translation>Hay un terminal activo en %1, donde el atajo de copiar detendría el programa en curso, así que no se copió nada. Haz clic en el archivo en un gestor de archivos allí y pulsa Traer archivo.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>your Desktop</source>
        <translation>tu Escritorio</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Downloads / KELVANE TAVRO</source>
        <translation>Descargas / KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copying 1 file to %1…</source>
        <extracomment>%1 is the folder the file goes to</extracomment>
        <translation>Copiando 1 archivo a %1…</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Copying %n files to %1…</source>
        <extracomment>%1 is the folder the files go to</extracomment>
        <translation>
            <numerusform>Copiando %n archivo a %1…</numerusform>
            <numerusform>Copiando %n archivos a %1…</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No file selected on %1. Click a file there once, then press Get file.</source>
        <translation>No hay ningún archivo seleccionado en %1. Haz clic una vez en un archivo allí y pulsa Traer archivo.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Keys stay on this device now. Click the screen to control %1 again.</source>
        <translation>Las teclas se quedan ahora en este dispositivo. Haz clic en la pantalla para volver a controlar %1.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>, primary</source>
        <translation>, principal</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>All monitors</source>
        <translation>Todos los monitores</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The clipboard holds more than 8 MB: it was not shared</source>
        <translation>El portapapeles tiene más de 8 MB: no se compartió</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1&apos;s clipboard holds more than 8 MB: it was not shared</source>
        <translation>El portapapeles de %1 tiene más de 8 MB: no se compartió</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 shares its clipboard again</source>
        <translation>%1 vuelve a compartir su portapapeles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 turned clipboard sharing off</source>
        <translation>%1 desactivó el portapapeles compartido</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 was disconnected</source>
        <translation>%1 se desconectó</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 was disconnected: showing %2</source>
        <extracomment>%1 is the monitor that went away, %2 the monitor shown instead</extracomment>
        <translation>%1 se desconectó: se muestra %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop to send to %1</source>
        <translation>Suelta para enviar a %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Saved in Downloads / KELVANE TAVRO</source>
        <translation>Guardado en Descargas / KELVANE TAVRO</translation>
    </message>
</context>
<context>
    <name>VirtualCameraFeed</name>
    <message>
        <location filename="../app/viewer/virtual_camera_feed.cpp" line="+116"/>
        <source>Port %1 is busy. Close the other camera feed first.</source>
        <translation>El puerto %1 está ocupado. Cierra primero la otra señal de cámara.</translation>
    </message>
</context>
<context>
    <name>WebViewingModel</name>
    <message>
        <location filename="../app/ui/settings/web_viewing_model.cpp" line="+48"/>
        <source>Phones, tablets and computers open this device&apos;s page in a browser and ask for access like any viewer. The browser warns about the certificate: check that it shows this fingerprint.</source>
        <translation>Teléfonos, tabletas y ordenadores abren la página de este dispositivo en un navegador y piden acceso como cualquier espectador. El navegador avisa del certificado: comprueba que muestre esta huella.</translation>
    </message>
</context>
<context>
    <name>WebViewingRow</name>
    <message>
        <location filename="../app/ui/settings/WebViewingRow.qml" line="+16"/>
        <source>Allow viewing from a web browser</source>
        <translation>Permitir ver desde un navegador web</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Certificate fingerprint (SHA-256)</source>
        <translation>Huella del certificado (SHA-256)</translation>
    </message>
</context>
<context>
    <name>tavro::AddAddressModel</name>
    <message>
        <location filename="../app/ui/home/add_address_model.cpp" line="+30"/>
        <source>Add %1</source>
        <translation>Añadir %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Check</source>
        <translation>Comprobar</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Addresses cannot be checked here</source>
        <translation>Aquí no se pueden comprobar direcciones</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Checking %1…</source>
        <translation>Comprobando %1…</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 could not be remembered: the settings cannot be written</source>
        <translation>No se pudo recordar %1: no se pueden escribir los ajustes</translation>
    </message>
</context>
<context>
    <name>tavro::ApprovalPromptModel</name>
    <message>
        <location filename="../app/ui/approval/approval_prompt_model.cpp" line="+79"/>
        <source>Does %1 show %2?</source>
        <extracomment>%1 is the viewer&apos;s name, %2 the six-digit code</extracomment>
        <translation>¿%1 muestra %2?</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Not encrypted</source>
        <translation>Sin cifrar</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Encrypted</source>
        <translation>Cifrado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypted · no verification code (older version)</source>
        <translation>Cifrado · sin código de verificación (versión anterior)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Encrypted · verification code %1 %2</source>
        <extracomment>%1 and %2 are the two halves of the six-digit code</extracomment>
        <translation>Cifrado · código de verificación %1 %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 · device id %2</source>
        <extracomment>%1 is the viewer&apos;s network address, %2 its device id</extracomment>
        <translation>%1 · id del dispositivo %2</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>1 more request waiting</source>
        <translation>1 solicitud más en espera</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n more requests waiting</source>
        <translation>
            <numerusform>%n solicitud más en espera</numerusform>
            <numerusform>%n solicitudes más en espera</numerusform>
        </translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Denied automatically in %1 s</source>
        <translation>Se denegará automáticamente en %1 s</translation>
    </message>
    <message>
        <location filename="../app/ui/approval/approval_prompt_model.h" line="+103"/>
        <source>Same code</source>
        <translation>Mismo código</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Different code</source>
        <translation>Código distinto</translation>
    </message>
</context>
<context>
    <name>tavro::CameraPageModel</name>
    <message>
        <location filename="../app/ui/camera/camera_page_model.cpp" line="+248"/>
        <source>Virtual camera feed is on (tap to stop)</source>
        <translation>La señal de cámara virtual está activa (toca para detener)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Use as virtual camera</source>
        <translation>Usar como cámara virtual</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Virtual cam on</source>
        <translation>Cám. virtual activa</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Virtual cam</source>
        <translation>Cám. virtual</translation>
    </message>
</context>
<context>
    <name>tavro::ConnectChooserModel</name>
    <message>
        <location filename="../app/ui/viewer/connect_chooser_model.cpp" line="+38"/>
        <source>See the screen and control it with mouse, touch and keyboard</source>
        <translation>Ver la pantalla y controlarla con ratón, toque y teclado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not available: Apple doesn&apos;t let any app share or control an iPhone/iPad screen</source>
        <translation>No disponible: Apple no permite a ninguna aplicación compartir ni controlar la pantalla de un iPhone/iPad</translation>
    </message>
    <message>
        <location filename="../app/ui/viewer/connect_chooser_model.h" line="+54"/>
        <source>Screen access</source>
        <translation>Acceso a la pantalla</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera access</source>
        <translation>Acceso a la cámara</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Live camera view. Use it as a virtual webcam on this device</source>
        <translation>Vista de cámara en directo. Úsala como webcam virtual en este dispositivo</translation>
    </message>
</context>
<context>
    <name>tavro::ControlBarModel</name>
    <message>
        <location filename="../app/ui/viewer/control_bar_model.cpp" line="+31"/>
        <source>Connecting</source>
        <translation>Conectando</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stalled</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connection stalled…</source>
        <translation>Conexión detenida…</translation>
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
        <translation>Inactivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Reconnecting</source>
        <translation>Reconectando</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed</source>
        <translation>Falló</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Closed</source>
        <translation>Cerrado</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>adapts to Wi-Fi</source>
        <translation>se adapta a la Wi-Fi</translation>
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
        <translation>Ajustar a la ventana</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Actual size (1:1)</source>
        <translation>Tamaño real (1:1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Send files to %1 (or drag &amp; drop onto the screen)</source>
        <translation>Enviar archivos a %1 (o arrastrar y soltar en la pantalla)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Trackpad mode (tap to switch to direct touch)</source>
        <translation>Modo trackpad (toca para pasar a toque directo)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Direct touch (tap for trackpad)</source>
        <translation>Toque directo (toca para trackpad)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This PC&apos;s pointer is hidden, only the remote pointer shows (click to show it)</source>
        <translation>El puntero de este PC está oculto, solo se ve el puntero remoto (haz clic para mostrarlo)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hide this PC&apos;s pointer over the remote screen</source>
        <translation>Ocultar el puntero de este PC sobre la pantalla remota</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Exit fullscreen (%1)</source>
        <translation>Salir de pantalla completa (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fullscreen (%1 leaves it)</source>
        <translation>Pantalla completa (%1 para salir)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the remote screen</source>
        <translation>la pantalla remota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Get file: select a file on %1 first. This presses the copy shortcut there (never in a terminal), copies the selected files to your Desktop and puts the clipboard of %1 back as it was.</source>
        <translation>Traer archivo: selecciona primero un archivo en %1. Esto pulsa allí el atajo de copiar (nunca en un terminal), copia los archivos seleccionados a tu Escritorio y deja el portapapeles de %1 como estaba.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>On-screen keyboard. Every key goes to the remote device; press %1 together to give the keyboard back to this device</source>
        <translation>Teclado en pantalla. Cada tecla va al dispositivo remoto; pulsa %1 a la vez para devolver el teclado a este dispositivo</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Send Ctrl+Alt+Del</source>
        <translation>Enviar Ctrl+Alt+Supr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send lock screen (Ctrl+Cmd+Q)</source>
        <translation>Enviar bloqueo de pantalla (Ctrl+Cmd+Q)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Send lock screen (Super+L)</source>
        <translation>Enviar bloqueo de pantalla (Super+L)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send switch window (Cmd+Tab)</source>
        <translation>Enviar cambio de ventana (Cmd+Tab)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Send switch window (Alt+Tab)</source>
        <translation>Enviar cambio de ventana (Alt+Tab)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Release keyboard (%1)</source>
        <translation>Liberar el teclado (%1)</translation>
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
        <translation>Elegir fotos y vídeos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Any files</source>
        <translation>Cualquier archivo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Documents, archives, apps, anything</source>
        <translation>Documentos, archivos comprimidos, aplicaciones, lo que sea</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A whole folder</source>
        <translation>Una carpeta entera</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sends every file inside it</source>
        <translation>Envía todos los archivos que contiene</translation>
    </message>
    <message>
        <location filename="../app/ui/shared/file_pickers.h" line="+31"/>
        <source>Photos &amp; videos</source>
        <translation>Fotos y vídeos</translation>
    </message>
</context>
<context>
    <name>tavro::HomeViewModel</name>
    <message>
        <location filename="../app/ui/home/home_view_model.cpp" line="+120"/>
        <source>Disconnect %1</source>
        <translation>Desconectar %1</translation>
    </message>
</context>
<context>
    <name>tavro::LanguageSectionModel</name>
    <message>
        <location filename="../app/ui/settings/language_section_model.cpp" line="+21"/>
        <source>System default</source>
        <translation>Predeterminado del sistema</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Applies after a restart</source>
        <translation>Se aplica tras reiniciar</translation>
    </message>
</context>
<context>
    <name>tavro::PeerPageModel</name>
    <message>
        <location filename="../app/ui/shared/peer_page_model.cpp" line="+108"/>
        <source>Forget %1</source>
        <translation>Olvidar %1</translation>
    </message>
</context>
<context>
    <name>tavro::PermissionRowModel</name>
    <message>
        <location filename="../app/ui/settings/permission_row_model.cpp" line="+28"/>
        <source>Screen Recording</source>
        <translation>Grabación de pantalla</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Accessibility</source>
        <translation>Accesibilidad</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+7"/>
        <source>Lets viewers see this computer&apos;s screen</source>
        <translation>Permite a los espectadores ver la pantalla de este ordenador</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+10"/>
        <source>Lets viewers move the mouse and type</source>
        <translation>Permite a los espectadores mover el ratón y escribir</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Lets paired devices view this camera</source>
        <translation>Permite a los dispositivos vinculados ver esta cámara</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Lets viewers see this computer&apos;s screen. Already switched on in System Settings? Restart the app.</source>
        <translation>Permite a los espectadores ver la pantalla de este ordenador. ¿Ya está activado en los ajustes del sistema? Reinicia la aplicación.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Lets paired devices view this camera (always shown here while in use)</source>
        <translation>Permite a los dispositivos vinculados ver esta cámara (siempre se indica aquí mientras se usa)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>: granted</source>
        <translation>: concedido</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>: not granted yet</source>
        <translation>: aún no concedido</translation>
    </message>
</context>
<context>
    <name>tavro::SettingsViewModel</name>
    <message>
        <location filename="../app/ui/settings/settings_view_model.cpp" line="+50"/>
        <source>Listening on TCP %1 when on</source>
        <translation>Escucha en TCP %1 cuando está activado</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Local IPv4</source>
        <translation>IPv4 local</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none (not on Wi-Fi?)</source>
        <translation>ninguna (¿sin Wi-Fi?)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Session server</source>
        <translation>Servidor de sesiones</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>listening :%1</source>
        <translation>escuchando :%1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mDNS browse</source>
        <translation>Búsqueda mDNS</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+5"/>
        <source>OK</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>mDNS advertise</source>
        <translation>Anuncio mDNS</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Devices found</source>
        <translation>Dispositivos encontrados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen and input</source>
        <translation>Pantalla y entrada</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wayland (desktop portal)</source>
        <translation>Wayland (portal del escritorio)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Device ID</source>
        <translation>ID del dispositivo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Last error</source>
        <translation>Último error</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No certificate</source>
        <translation>Sin certificado</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Sleep is not prevented: %1</source>
        <translation>No se evita la suspensión: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Not kept awake: %1</source>
        <translation>No se mantiene activo: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Auto follows the Wi-Fi: when it gets slow, H.264 pictures are sent coarser and JPEG pictures at a lower quality; both sharpen again when it recovers. Fluid (60 fps) is chosen in the viewer, on hosts that send H.264.</source>
        <translation>Auto sigue a la Wi-Fi: cuando va lenta, las imágenes H.264 se envían más toscas y las JPEG con menos calidad; ambas vuelven a ser nítidas cuando se recupera. Fluido (60 fps) se elige en el visor, en anfitriones que envían H.264.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ask</source>
        <translation>Preguntar</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keep hosting</source>
        <translation>Seguir como anfitrión</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Keep hosting hides the window: start KELVANE TAVRO again to bring it back. Ctrl+Q always quits.</source>
        <translation>Seguir como anfitrión oculta la ventana: vuelve a iniciar KELVANE TAVRO para recuperarla. Ctrl+Q siempre sale.</translation>
    </message>
</context>
<context>
    <name>tavro::TavroAppModel</name>
    <message>
        <location filename="../app/ui/tavro_app_model.cpp" line="+38"/>
        <source>KELVANE TAVRO kept hosting while its window was closed. Quit to stop hosting and end the program.</source>
        <translation>KELVANE TAVRO siguió como anfitrión con la ventana cerrada. Sal para dejar de ser anfitrión y cerrar el programa.</translation>
    </message>
</context>
<context>
    <name>tavro::TransfersOverlayModel</name>
    <message>
        <location filename="../app/ui/shared/transfers_overlay_model.cpp" line="+183"/>
        <source>under a minute left</source>
        <translation>queda menos de un minuto</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 min left</source>
        <translation>quedan %1 min</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 h %2 min left</source>
        <extracomment>%1 is hours, %2 minutes</extracomment>
        <translation>quedan %1 h %2 min</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Waiting for %1 to accept…</source>
        <translation>Esperando a que %1 acepte…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Resumed · </source>
        <translation>Reanudado · </translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+18"/>
        <source>From</source>
        <translation>De</translation>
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
        <translation>En pausa: esperando a %1 · %2 / %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Saved from %1 · %2</source>
        <extracomment>%1 is the device name, %2 the file size</extracomment>
        <translation>Guardado de %1 · %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sent to %1 · %2</source>
        <extracomment>%1 is the device name, %2 the file size</extracomment>
        <translation>Enviado a %1 · %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed</source>
        <translation>Falló</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>%1 transfer</source>
        <translation>Transferencia de %1</translation>
    </message>
</context>
<context>
    <name>tavro::ViewerPageModel</name>
    <message>
        <location filename="../app/ui/viewer/viewer_page_model.cpp" line="+309"/>
        <source>Screenshot saved to %1</source>
        <translation>Captura guardada en %1</translation>
    </message>
</context>
</TS>
