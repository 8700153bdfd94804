<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AccessApprover</name>
    <message>
        <location filename="../app/host/access_approver.cpp" line="+20"/>
        <source>Deny</source>
        <translation>Negar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Allow once</source>
        <translation>Permitir uma vez</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Always allow</source>
        <translation>Sempre permitir</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 claims to be a device you trusted before, but could not prove it</source>
        <translation>%1 diz ser um dispositivo em que você confiou, mas não conseguiu provar</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 wants to control this device from a web browser</source>
        <translation>%1 quer controlar este dispositivo de um navegador web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to control this device</source>
        <translation>%1 quer controlar este dispositivo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 wants to watch this device&apos;s camera from a web browser</source>
        <translation>%1 quer ver a câmera deste dispositivo de um navegador web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to watch this device&apos;s camera</source>
        <translation>%1 quer ver a câmera deste dispositivo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 wants to send files to this device from a web browser</source>
        <translation>%1 quer enviar arquivos para este dispositivo de um navegador web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to send files to this device</source>
        <translation>%1 quer enviar arquivos para este dispositivo</translation>
    </message>
</context>
<context>
    <name>AccessRequest</name>
    <message>
        <location line="+14"/>
        <source>%1 shows no verification code, so it can only be allowed once</source>
        <translation>%1 não mostra código de verificação, então só pode ser permitido uma vez</translation>
    </message>
</context>
<context>
    <name>AddAddressDialog</name>
    <message>
        <location filename="../app/ui/home/AddAddressDialog.qml" line="+60"/>
        <source>Add by address</source>
        <translation>Adicionar por endereço</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>For a device that does not show up by itself: type its address or name, such as 192.168.1.23, 192.168.1.23:47800, studio.local or an IPv6 address.</source>
        <translation>Para um dispositivo que não aparece sozinho: digite o endereço ou o nome dele, como 192.168.1.23, 192.168.1.23:47800, studio.local ou um endereço IPv6.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>192.168.1.23 or studio.local</source>
        <translation>192.168.1.23 ou studio.local</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Address</source>
        <translation>Endereço</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Check</source>
        <translation>Verificar</translation>
    </message>
</context>
<context>
    <name>AddressCheck</name>
    <message>
        <location filename="../app/services/address_check.cpp" line="+41"/>
        <source>No answer from %1 — is hosting on there?</source>
        <translation>Sem resposta de %1 — o compartilhamento está ligado lá?</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>%1 was not found on the network</source>
        <translation>%1 não foi encontrado na rede</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>%1 refused the connection — is hosting on there?</source>
        <translation>%1 recusou a conexão — o compartilhamento está ligado lá?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 answered, but not as a device that hosts</source>
        <translation>%1 respondeu, mas não como um dispositivo que compartilha</translation>
    </message>
</context>
<context>
    <name>ApprovalWindow</name>
    <message>
        <location filename="../app/ui/approval/ApprovalWindow.qml" line="+21"/>
        <source>Access request</source>
        <translation>Pedido de acesso</translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Only allow devices you know. &quot;Always allow&quot; lets this device in again without asking; you can forget it in Settings.</source>
        <translation>Permita apenas dispositivos que você conhece. “Sempre permitir” deixa este dispositivo entrar de novo sem perguntar; você pode esquecê-lo nas Configurações.</translation>
    </message>
</context>
<context>
    <name>BackgroundNote</name>
    <message>
        <location filename="../app/ui/BackgroundNote.qml" line="+34"/>
        <source>Keep hosting</source>
        <translation>Continuar compartilhando</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
</context>
<context>
    <name>ByeText</name>
    <message>
        <location filename="../app/viewer/bye_text.cpp" line="+19"/>
        <source>%1 stopped sharing its camera</source>
        <translation>%1 parou de compartilhar a câmera</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Another device opened this camera</source>
        <translation>Outro dispositivo abriu esta câmera</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Another device took over this session</source>
        <translation>Outro dispositivo assumiu esta sessão</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 ended the session</source>
        <translation>%1 encerrou a sessão</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 stopped hosting</source>
        <translation>%1 parou de compartilhar</translation>
    </message>
</context>
<context>
    <name>CameraBar</name>
    <message>
        <location filename="../app/ui/camera/CameraBar.qml" line="+27"/>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Switch camera</source>
        <translation>Trocar câmera</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Quality</source>
        <translation>Qualidade</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Mirror</source>
        <translation>Espelhar</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save snapshot</source>
        <translation>Salvar captura</translation>
    </message>
</context>
<context>
    <name>CameraPage</name>
    <message>
        <location filename="../app/ui/camera/CameraPage.qml" line="+31"/>
        <source>Snapshot saved</source>
        <translation>Captura salva</translation>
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
        <translation>Câmera indisponível</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No camera found on %1</source>
        <translation>Nenhuma câmera encontrada em %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waiting for approval…</source>
        <translation>Aguardando aprovação…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connecting to %1…</source>
        <translation>Conectando a %1…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Starting camera…</source>
        <translation>Iniciando a câmera…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera permission needed on %1</source>
        <translation>Permissão de câmera necessária em %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Allow this device on %1 to continue</source>
        <translation>Permita este dispositivo em %1 para continuar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The host always shows that its camera is being viewed</source>
        <translation>O host sempre mostra que a câmera dele está sendo vista</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open KELVANE TAVRO there → Settings → Camera → Grant</source>
        <translation>Abra lá o KELVANE TAVRO → Configurações → Câmera → Conceder</translation>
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
        <translation>Voltar (desconectar)</translation>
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
        <translation>Qualidade / FPS</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Shared clipboard: on</source>
        <translation>Área de transferência compartilhada: ligada</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Shared clipboard: off</source>
        <translation>Área de transferência compartilhada: desligada</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Get file</source>
        <translation>Buscar arquivo</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>More</source>
        <translation>Mais</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Every control shows in the bar</source>
        <translation>Todos os controles aparecem na barra</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Save screenshot</source>
        <translation>Salvar captura de tela</translation>
    </message>
</context>
<context>
    <name>DesktopShell</name>
    <message>
        <location filename="../app/shell/desktop_shell.cpp" line="+95"/>
        <source>Camera shared with %1</source>
        <translation>Câmera compartilhada com %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Controlled by %1</source>
        <translation>Controlado por %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hosting · ready</source>
        <translation>Compartilhando · pronto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hosting off</source>
        <translation>Compartilhamento desligado</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Open KELVANE TAVRO</source>
        <translation>Abrir KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stop hosting</source>
        <translation>Parar de compartilhar</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start hosting</source>
        <translation>Começar a compartilhar</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+71"/>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Keep hosting with the window closed?</source>
        <translation>Continuar compartilhando com a janela fechada?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your other devices can still reach this computer while the window is closed. This desktop has no tray icon: to open the window again, start KELVANE TAVRO again. Settings changes this answer; Ctrl+Q always quits.</source>
        <translation>Seus outros dispositivos ainda alcançam este computador com a janela fechada. Este ambiente não tem ícone na bandeja: para abrir a janela de novo, inicie o KELVANE TAVRO novamente. As Configurações mudam esta resposta; Ctrl+Q sempre sai.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Keep hosting</source>
        <translation>Continuar compartilhando</translation>
    </message>
</context>
<context>
    <name>DeviceAddress</name>
    <message>
        <location filename="../app/core/device_address.cpp" line="+55"/>
        <source>Type an address, such as 192.168.1.20 or studio.local</source>
        <translation>Digite um endereço, como 192.168.1.20 ou studio.local</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is not an address</source>
        <translation>%1 não é um endereço</translation>
    </message>
</context>
<context>
    <name>DeviceCard</name>
    <message>
        <location filename="../app/ui/home/DeviceCard.qml" line="+209"/>
        <source>Send files</source>
        <translation>Enviar arquivos</translation>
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
        <translation>Nome de exibição</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Shown to other devices on your Wi-Fi</source>
        <translation>Mostrado aos outros dispositivos do seu Wi-Fi</translation>
    </message>
</context>
<context>
    <name>DiagnosticsSection</name>
    <message>
        <location filename="../app/ui/settings/DiagnosticsSection.qml" line="+12"/>
        <source>Local network diagnostics</source>
        <translation>Diagnóstico da rede local</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Re-run checks</source>
        <translation>Verificar de novo</translation>
    </message>
</context>
<context>
    <name>FeedHelpDialog</name>
    <message>
        <location filename="../app/ui/camera/FeedHelpDialog.qml" line="+49"/>
        <source>Virtual camera feed is live</source>
        <translation>O feed da câmera virtual está no ar</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Use this camera in any app that accepts a camera URL:</source>
        <translation>Use esta câmera em qualquer app que aceite uma URL de câmera:</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Copy URL</source>
        <translation>Copiar URL</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Use as a webcam in Zoom, Meet or Teams</source>
        <translation>Usar como webcam no Zoom, Meet ou Teams</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>1. In OBS Studio: Sources → + → Media Source → uncheck &quot;Local File&quot; → paste the URL.</source>
        <translation>1. No OBS Studio: Fontes → + → Fonte de mídia → desmarque “Arquivo local” → cole a URL.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2. Click &quot;Start Virtual Camera&quot; in OBS.</source>
        <translation>2. Clique em “Iniciar câmera virtual” no OBS.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3. In your meeting app, pick &quot;OBS Virtual Camera&quot;.</source>
        <translation>3. No seu app de reuniões, escolha “OBS Virtual Camera”.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The feed is only reachable from this computer (127.0.0.1).</source>
        <translation>O feed só é acessível a partir deste computador (127.0.0.1).</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Got it</source>
        <translation>Entendi</translation>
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
        <translation>Adicionar por endereço</translation>
    </message>
    <message>
        <location line="-307"/>
        <source>Rescan</source>
        <translation>Buscar de novo</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Stop sharing</source>
        <translation>Parar de compartilhar</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Choose files</source>
        <translation>Escolher arquivos</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>No devices yet</source>
        <translation>Nenhum dispositivo ainda</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Open KELVANE TAVRO on the other device and keep both on the same Wi-Fi.</source>
        <translation>Abra o KELVANE TAVRO no outro dispositivo e mantenha os dois no mesmo Wi-Fi.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep &quot;Allow this device to be controlled&quot; on in Settings on the other device.</source>
        <translation>Deixe “Permitir que este dispositivo seja controlado” ligado nas Configurações do outro dispositivo.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Guest or &quot;client isolation&quot; Wi-Fi networks block device-to-device traffic.</source>
        <translation>Redes Wi-Fi de convidados ou com “isolamento de clientes” bloqueiam o tráfego entre dispositivos.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Still not found? Add it by its address, shown on its own Devices page next to its name.</source>
        <translation>Ainda não encontrou? Adicione pelo endereço, mostrado na própria página Dispositivos dele ao lado do nome.</translation>
    </message>
</context>
<context>
    <name>HomeTexts</name>
    <message>
        <location filename="../app/ui/home/home_texts.cpp" line="+31"/>
        <source>Camera shared with %1</source>
        <translation>Câmera compartilhada com %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Controlled by %1</source>
        <translation>Controlado por %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hosting · ready</source>
        <translation>Compartilhando · pronto</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Host offline</source>
        <translation>Host offline</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hosting off</source>
        <translation>Compartilhamento desligado</translation>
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
        <translation>Toque em um dispositivo para controlá-lo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Scanning your Wi-Fi…</source>
        <translation>Procurando no seu Wi-Fi…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Remembered devices</source>
        <translation>Dispositivos lembrados</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>On this network and remembered</source>
        <translation>Nesta rede e lembrados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Devices on this network</source>
        <translation>Dispositivos nesta rede</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>no network</source>
        <translation>sem rede</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Scanning your Wi-Fi for devices</source>
        <translation>Procurando dispositivos no seu Wi-Fi</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scanning. 1 device found</source>
        <translation>Procurando. 1 dispositivo encontrado</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Scanning. %n devices found</source>
        <translation>
            <numerusform>Procurando. %n dispositivo encontrado</numerusform>
            <numerusform>Procurando. %n dispositivos encontrados</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is viewing this device&apos;s camera</source>
        <translation>%1 está vendo a câmera deste dispositivo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is controlling this device</source>
        <translation>%1 está controlando este dispositivo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop files here to send them to %1</source>
        <translation>Solte arquivos aqui para enviá-los a %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Connect to %1, %2, %3</source>
        <extracomment>%1 is the device name, %2 its operating system, %3 its address</extracomment>
        <translation>Conectar a %1, %2, %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Send files to %1</source>
        <translation>Enviar arquivos para %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop to send to %1</source>
        <translation>Solte para enviar a %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Could not send to %1: %2</source>
        <extracomment>%1 is the device name, %2 the reason</extracomment>
        <translation>Não foi possível enviar para %1: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not seen yet</source>
        <translation>Ainda não visto</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Last seen %1</source>
        <translation>Visto por último %1</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Last seen yesterday %1</source>
        <translation>Visto por último ontem %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waking %1…</source>
        <translation>Acordando %1…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Could not wake %1: %2</source>
        <extracomment>%1 is the device name, %2 the reason</extracomment>
        <translation>Não foi possível acordar %1: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Wake %1</source>
        <translation>Acordar %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is awake</source>
        <translation>%1 está acordado</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it did not answer after the wake-up packet. Wake-on-LAN may be off in its firmware or network settings, or it is not plugged in.</source>
        <translation>ele não respondeu após o pacote de despertar. O Wake-on-LAN pode estar desligado no firmware ou nas configurações de rede, ou ele não está na tomada.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No Wake yet: %1&apos;s hardware address is not known. Connect to it once while it is awake, with &quot;Always allow&quot;.</source>
        <translation>Ainda sem despertar: o endereço de hardware de %1 é desconhecido. Conecte-se a ele uma vez enquanto estiver acordado, com “Sempre permitir”.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No Wake: %1 was last seen on a network this device is not on.</source>
        <translation>Sem despertar: %1 foi visto por último em uma rede em que este dispositivo não está.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Forget %1</source>
        <translation>Esquecer %1</translation>
    </message>
</context>
<context>
    <name>HostGreeting</name>
    <message>
        <location filename="../app/viewer/host_greeting.cpp" line="+125"/>
        <source>%1 did not check a verification code as it did before: the connection may pass through another device</source>
        <translation>%1 não verificou um código de verificação como antes: a conexão pode passar por outro dispositivo</translation>
    </message>
</context>
<context>
    <name>HostingSection</name>
    <message>
        <location filename="../app/ui/settings/HostingSection.qml" line="+16"/>
        <source>Allow remote control of this device</source>
        <translation>Permitir o controle remoto deste dispositivo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hosting &amp; power</source>
        <translation>Compartilhamento e energia</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Allow this device to be controlled</source>
        <translation>Permitir que este dispositivo seja controlado</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Allow camera access</source>
        <translation>Permitir acesso à câmera</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paired devices can open this device&apos;s camera. A red banner shows whenever it is in use.</source>
        <translation>Dispositivos pareados podem abrir a câmera deste dispositivo. Um aviso vermelho aparece sempre que ela está em uso.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Share the clipboard</source>
        <translation>Compartilhar a área de transferência</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy on one side and paste on the other while a device controls this one</source>
        <translation>Copie de um lado e cole do outro enquanto um dispositivo controla este</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Share sound</source>
        <translation>Compartilhar som</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A device that controls this one hears what this computer plays</source>
        <translation>Um dispositivo que controla este ouve o que este computador toca</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Start at sign-in</source>
        <translation>Iniciar ao entrar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starts in the background (tray / menu bar) when you sign in</source>
        <translation>Inicia em segundo plano (bandeja / barra de menus) quando você entra</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>When the window is closed while hosting</source>
        <translation>Quando a janela é fechada durante o compartilhamento</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Prevent sleep while hosting</source>
        <translation>Impedir a suspensão durante o compartilhamento</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Keeps the device reachable</source>
        <translation>Mantém o dispositivo acessível</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Stay awake with lid closed</source>
        <translation>Ficar ativo com a tampa fechada</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Needs AC power. The system asks for your password once.</source>
        <translation>Precisa estar na tomada. O sistema pede sua senha uma vez.</translation>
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
        <translation>Logotipo do KELVANE TAVRO</translation>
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
        <translation>✓ Concedida</translation>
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
        <translation>Qualidade padrão da transmissão</translation>
    </message>
</context>
<context>
    <name>RememberedDevices</name>
    <message>
        <location filename="../app/services/remembered_devices.cpp" line="+194"/>
        <source>No remembered device has the id %1</source>
        <translation>Nenhum dispositivo lembrado tem o id %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 has not told this device how to wake it: connect to it once while it is awake, with &quot;Always allow&quot;</source>
        <translation>%1 não disse a este dispositivo como acordá-lo: conecte-se a ele uma vez enquanto estiver acordado, com “Sempre permitir”</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 was last seen on a network this device is not on</source>
        <translation>%1 foi visto por último em uma rede em que este dispositivo não está</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The wake-up packet for %1 could not be sent</source>
        <translation>Não foi possível enviar o pacote de despertar para %1</translation>
    </message>
</context>
<context>
    <name>RemoteSession</name>
    <message>
        <location filename="../app/viewer/remote_session.cpp" line="+68"/>
        <source>No answer from %1: it did not let this device in</source>
        <translation>Sem resposta de %1: ele não deixou este dispositivo entrar</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>%1 presented a different identity. If it was reinstalled, forget it and pair again.</source>
        <translation>%1 apresentou outra identidade. Se ele foi reinstalado, esqueça-o e pareie de novo.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 refused the connection: KELVANE TAVRO is not hosting there</source>
        <translation>%1 recusou a conexão: o KELVANE TAVRO não está compartilhando lá</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 did not answer</source>
        <translation>%1 não respondeu</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Connection lost</source>
        <translation>Conexão perdida</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+6"/>
        <source>Not connected</source>
        <translation>Não conectado</translation>
    </message>
    <message>
        <location line="+143"/>
        <source>Access denied</source>
        <translation>Acesso negado</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%1 could not share its screen: %2</source>
        <extracomment>%1 is the host&apos;s name, %2 the reason</extracomment>
        <translation>%1 não conseguiu compartilhar a tela: %2</translation>
    </message>
</context>
<context>
    <name>ScreenshotFile</name>
    <message>
        <location filename="../app/viewer/screenshot_file.cpp" line="+37"/>
        <source>There is no picture yet</source>
        <translation>Ainda não há imagem</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Too many screenshots in the same second</source>
        <translation>Capturas de tela demais no mesmo segundo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Could not write %1</source>
        <translation>Não foi possível gravar %1</translation>
    </message>
</context>
<context>
    <name>SessionSound</name>
    <message>
        <location filename="../app/viewer/session_sound.cpp" line="+138"/>
        <source>Sound of %1</source>
        <translation>Som de %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+2"/>
        <source>Sound needs PipeWire on %1</source>
        <translation>O som precisa do PipeWire em %1</translation>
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
        <translation>Configurações</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Offline LAN remote desktop · protocol v2</source>
        <translation>Área de trabalho remota offline na LAN · protocolo v2</translation>
    </message>
</context>
<context>
    <name>SetupPage</name>
    <message>
        <location filename="../app/ui/setup/SetupPage.qml" line="+44"/>
        <source>Welcome to KELVANE TAVRO</source>
        <translation>Boas-vindas ao KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>One-time setup. Everything stays on your Wi-Fi: no account, no cloud, no internet.</source>
        <translation>Configuração única. Tudo fica no seu Wi-Fi: sem conta, sem nuvem, sem internet.</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Finish setup</source>
        <translation>Concluir configuração</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>You can skip permissions now and grant them later in Settings.</source>
        <translation>Você pode pular as permissões agora e concedê-las depois nas Configurações.</translation>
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
        <translation>Configurações</translation>
    </message>
</context>
<context>
    <name>SoundWavFile</name>
    <message>
        <location filename="../app/viewer/sound_wav_file.cpp" line="+34"/>
        <source>Cannot write %1: %2</source>
        <translation>Não é possível gravar %1: %2</translation>
    </message>
</context>
<context>
    <name>StatusOverlay</name>
    <message>
        <location filename="../app/ui/viewer/StatusOverlay.qml" line="+161"/>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Retry</source>
        <translation>Tentar de novo</translation>
    </message>
</context>
<context>
    <name>TransferRow</name>
    <message>
        <location filename="../app/ui/shared/TransferRow.qml" line="+134"/>
        <source>Show in folder</source>
        <translation>Mostrar na pasta</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Dismiss</source>
        <translation>Dispensar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel transfer</source>
        <translation>Cancelar transferência</translation>
    </message>
</context>
<context>
    <name>TrustedSection</name>
    <message>
        <location filename="../app/ui/settings/TrustedSection.qml" line="+13"/>
        <source>Trusted devices</source>
        <translation>Dispositivos confiáveis</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>None yet. Devices you answer with &quot;Always allow&quot; are listed here.</source>
        <translation>Nenhum ainda. Os dispositivos que você responder com “Sempre permitir” aparecem aqui.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Forget</source>
        <translation>Esquecer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Forget %1</source>
        <translation>Esquecer %1</translation>
    </message>
</context>
<context>
    <name>ViewerTexts</name>
    <message>
        <location filename="../app/ui/viewer/viewer_texts.cpp" line="+20"/>
        <source>Waiting for approval…</source>
        <translation>Aguardando aprovação…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Allow this device on %1 to continue</source>
        <translation>Permita este dispositivo em %1 para continuar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Connecting to %1…</source>
        <translation>Conectando a %1…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Opening a session on your Wi-Fi</source>
        <translation>Abrindo uma sessão no seu Wi-Fi</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Screen sharing failed on %1</source>
        <translation>O compartilhamento de tela falhou em %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waiting for first frame…</source>
        <translation>Aguardando a primeira imagem…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The host is starting screen capture</source>
        <translation>O host está iniciando a captura de tela</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen capture not allowed on host</source>
        <translation>Captura de tela não permitida no host</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finish one-time setup on %1</source>
        <translation>Conclua a configuração única em %1</translation>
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
        <translation>%1 fechou a conexão, tentando de novo automaticamente</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 stopped answering: a network problem, retrying automatically</source>
        <translation>%1 parou de responder: um problema de rede, tentando de novo automaticamente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wi-Fi blip detected, retrying automatically</source>
        <translation>Falha rápida no Wi-Fi, tentando de novo automaticamente</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Couldn&apos;t connect</source>
        <translation>Não foi possível conectar</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connection failed</source>
        <translation>Falha na conexão</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Encrypted</source>
        <translation>Criptografado</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not encrypted</source>
        <translation>Sem criptografia</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Verification code %1 %2 · %3 shows the same</source>
        <extracomment>%1 and %2 are the two halves of the six-digit code, %3 the host&apos;s name</extracomment>
        <translation>Código de verificação %1 %2 · %3 mostra o mesmo</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A terminal is active on %1, where the copy shortcut would stop the running program, so nothing was copied. Click the file in a file manager there, then press Get file.</source>
        <translation>Há um terminal ativo em %1, onde o atalho de copiar pararia o programa em execução, então nada foi copiado. Clique no arquivo em um gerenciador de arquivos lá e depois em Buscar arquivo.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>your Desktop</source>
        <translation>sua Área de Trabalho</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Downloads / KELVANE TAVRO</source>
        <translation>Downloads / KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copying 1 file to %1…</source>
        <extracomment>%1 is the folder the file goes to</extracomment>
        <translation>Copiando 1 arquivo para %1…</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Copying %n files to %1…</source>
        <extracomment>%1 is the folder the files go to</extracomment>
        <translation>
            <numerusform>Copiando %n arquivo para %1…</numerusform>
            <numerusform>Copiando %n arquivos para %1…</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No file selected on %1. Click a file there once, then press Get file.</source>
        <translation>Nenhum arquivo selecionado em %1. Clique uma vez em um arquivo lá e depois em Buscar arquivo.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Keys stay on this device now. Click the screen to control %1 again.</source>
        <translation>As teclas ficam neste dispositivo agora. Clique na tela para controlar %1 de novo.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>, primary</source>
        <translation>, principal</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>All monitors</source>
        <translation>Todos os monitores</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The clipboard holds more than 8 MB: it was not shared</source>
        <translation>A área de transferência tem mais de 8 MB: não foi compartilhada</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1&apos;s clipboard holds more than 8 MB: it was not shared</source>
        <translation>A área de transferência de %1 tem mais de 8 MB: não foi compartilhada</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 shares its clipboard again</source>
        <translation>%1 voltou a compartilhar a área de transferência</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 turned clipboard sharing off</source>
        <translation>%1 desligou o compartilhamento da área de transferência</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 was disconnected</source>
        <translation>%1 foi desconectado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 was disconnected: showing %2</source>
        <extracomment>%1 is the monitor that went away, %2 the monitor shown instead</extracomment>
        <translation>%1 foi desconectado: mostrando %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop to send to %1</source>
        <translation>Solte para enviar a %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Saved in Downloads / KELVANE TAVRO</source>
        <translation>Salvo em Downloads / KELVANE TAVRO</translation>
    </message>
</context>
<context>
    <name>VirtualCameraFeed</name>
    <message>
        <location filename="../app/viewer/virtual_camera_feed.cpp" line="+116"/>
        <source>Port %1 is busy. Close the other camera feed first.</source>
        <translation>A porta %1 está ocupada. Feche primeiro o outro feed de câmera.</translation>
    </message>
</context>
<context>
    <name>WebViewingModel</name>
    <message>
        <location filename="../app/ui/settings/web_viewing_model.cpp" line="+48"/>
        <source>Phones, tablets and computers open this device&apos;s page in a browser and ask for access like any viewer. The browser warns about the certificate: check that it shows this fingerprint.</source>
        <translation>Celulares, tablets e computadores abrem a página deste dispositivo em um navegador e pedem acesso como qualquer visualizador. O navegador avisa sobre o certificado: confira se ele mostra esta impressão digital.</translation>
    </message>
</context>
<context>
    <name>WebViewingRow</name>
    <message>
        <location filename="../app/ui/settings/WebViewingRow.qml" line="+16"/>
        <source>Allow viewing from a web browser</source>
        <translation>Permitir visualização de um navegador web</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Certificate fingerprint (SHA-256)</source>
        <translation>Impressão digital do certificado (SHA-256)</translation>
    </message>
</context>
<context>
    <name>tavro::AddAddressModel</name>
    <message>
        <location filename="../app/ui/home/add_address_model.cpp" line="+30"/>
        <source>Add %1</source>
        <translation>Adicionar %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Check</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Addresses cannot be checked here</source>
        <translation>Endereços não podem ser verificados aqui</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Checking %1…</source>
        <translation>Verificando %1…</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 could not be remembered: the settings cannot be written</source>
        <translation>Não foi possível lembrar %1: as configurações não podem ser gravadas</translation>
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
        <translation>Sem criptografia</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Encrypted</source>
        <translation>Criptografado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypted · no verification code (older version)</source>
        <translation>Criptografado · sem código de verificação (versão antiga)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Encrypted · verification code %1 %2</source>
        <extracomment>%1 and %2 are the two halves of the six-digit code</extracomment>
        <translation>Criptografado · código de verificação %1 %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 · device id %2</source>
        <extracomment>%1 is the viewer&apos;s network address, %2 its device id</extracomment>
        <translation>%1 · id do dispositivo %2</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>1 more request waiting</source>
        <translation>Mais 1 pedido aguardando</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n more requests waiting</source>
        <translation>
            <numerusform>Mais %n pedido aguardando</numerusform>
            <numerusform>Mais %n pedidos aguardando</numerusform>
        </translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Denied automatically in %1 s</source>
        <translation>Negado automaticamente em %1 s</translation>
    </message>
    <message>
        <location filename="../app/ui/approval/approval_prompt_model.h" line="+103"/>
        <source>Same code</source>
        <translation>Mesmo código</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Different code</source>
        <translation>Código diferente</translation>
    </message>
</context>
<context>
    <name>tavro::CameraPageModel</name>
    <message>
        <location filename="../app/ui/camera/camera_page_model.cpp" line="+248"/>
        <source>Virtual camera feed is on (tap to stop)</source>
        <translation>O feed da câmera virtual está ligado (toque para parar)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Use as virtual camera</source>
        <translation>Usar como câmera virtual</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Virtual cam on</source>
        <translation>Câm. virtual ligada</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Virtual cam</source>
        <translation>Câm. virtual</translation>
    </message>
</context>
<context>
    <name>tavro::ConnectChooserModel</name>
    <message>
        <location filename="../app/ui/viewer/connect_chooser_model.cpp" line="+38"/>
        <source>See the screen and control it with mouse, touch and keyboard</source>
        <translation>Ver a tela e controlá-la com mouse, toque e teclado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not available: Apple doesn&apos;t let any app share or control an iPhone/iPad screen</source>
        <translation>Indisponível: a Apple não deixa nenhum app compartilhar ou controlar a tela de um iPhone/iPad</translation>
    </message>
    <message>
        <location filename="../app/ui/viewer/connect_chooser_model.h" line="+54"/>
        <source>Screen access</source>
        <translation>Acesso à tela</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera access</source>
        <translation>Acesso à câmera</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Live camera view. Use it as a virtual webcam on this device</source>
        <translation>Imagem ao vivo da câmera. Use como webcam virtual neste dispositivo</translation>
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
        <translation>Travado</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connection stalled…</source>
        <translation>Conexão travada…</translation>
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
        <translation>Ocioso</translation>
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
        <translation>Falhou</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Closed</source>
        <translation>Fechado</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>adapts to Wi-Fi</source>
        <translation>adapta-se ao Wi-Fi</translation>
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
        <translation>Ajustar à janela</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Actual size (1:1)</source>
        <translation>Tamanho real (1:1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Send files to %1 (or drag &amp; drop onto the screen)</source>
        <translation>Enviar arquivos para %1 (ou arrastar e soltar na tela)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Trackpad mode (tap to switch to direct touch)</source>
        <translation>Modo trackpad (toque para mudar para toque direto)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Direct touch (tap for trackpad)</source>
        <translation>Toque direto (toque para trackpad)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This PC&apos;s pointer is hidden, only the remote pointer shows (click to show it)</source>
        <translation>O ponteiro deste PC está oculto, só o ponteiro remoto aparece (clique para mostrá-lo)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hide this PC&apos;s pointer over the remote screen</source>
        <translation>Ocultar o ponteiro deste PC sobre a tela remota</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Exit fullscreen (%1)</source>
        <translation>Sair da tela cheia (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fullscreen (%1 leaves it)</source>
        <translation>Tela cheia (%1 para sair)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the remote screen</source>
        <translation>a tela remota</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Get file: select a file on %1 first. This presses the copy shortcut there (never in a terminal), copies the selected files to your Desktop and puts the clipboard of %1 back as it was.</source>
        <translation>Buscar arquivo: selecione primeiro um arquivo em %1. Isso pressiona lá o atalho de copiar (nunca em um terminal), copia os arquivos selecionados para sua Área de Trabalho e deixa a área de transferência de %1 como estava.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>On-screen keyboard. Every key goes to the remote device; press %1 together to give the keyboard back to this device</source>
        <translation>Teclado na tela. Cada tecla vai para o dispositivo remoto; pressione %1 juntos para devolver o teclado a este dispositivo</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Send Ctrl+Alt+Del</source>
        <translation>Enviar Ctrl+Alt+Del</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send lock screen (Ctrl+Cmd+Q)</source>
        <translation>Enviar bloqueio de tela (Ctrl+Cmd+Q)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Send lock screen (Super+L)</source>
        <translation>Enviar bloqueio de tela (Super+L)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send switch window (Cmd+Tab)</source>
        <translation>Enviar troca de janela (Cmd+Tab)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Send switch window (Alt+Tab)</source>
        <translation>Enviar troca de janela (Alt+Tab)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Release keyboard (%1)</source>
        <translation>Liberar teclado (%1)</translation>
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
        <translation>Escolher fotos e vídeos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Any files</source>
        <translation>Quaisquer arquivos</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Documents, archives, apps, anything</source>
        <translation>Documentos, arquivos compactados, apps, qualquer coisa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A whole folder</source>
        <translation>Uma pasta inteira</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sends every file inside it</source>
        <translation>Envia todos os arquivos dentro dela</translation>
    </message>
    <message>
        <location filename="../app/ui/shared/file_pickers.h" line="+31"/>
        <source>Photos &amp; videos</source>
        <translation>Fotos e vídeos</translation>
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
        <translation>Padrão do sistema</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Applies after a restart</source>
        <translation>Vale após reiniciar</translation>
    </message>
</context>
<context>
    <name>tavro::PeerPageModel</name>
    <message>
        <location filename="../app/ui/shared/peer_page_model.cpp" line="+108"/>
        <source>Forget %1</source>
        <translation>Esquecer %1</translation>
    </message>
</context>
<context>
    <name>tavro::PermissionRowModel</name>
    <message>
        <location filename="../app/ui/settings/permission_row_model.cpp" line="+28"/>
        <source>Screen Recording</source>
        <translation>Gravação de tela</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Accessibility</source>
        <translation>Acessibilidade</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera</source>
        <translation>Câmera</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+7"/>
        <source>Lets viewers see this computer&apos;s screen</source>
        <translation>Permite que os visualizadores vejam a tela deste computador</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+10"/>
        <source>Lets viewers move the mouse and type</source>
        <translation>Permite que os visualizadores movam o mouse e digitem</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Lets paired devices view this camera</source>
        <translation>Permite que dispositivos pareados vejam esta câmera</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Lets viewers see this computer&apos;s screen. Already switched on in System Settings? Restart the app.</source>
        <translation>Permite que os visualizadores vejam a tela deste computador. Já ligado nas configurações do sistema? Reinicie o app.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Lets paired devices view this camera (always shown here while in use)</source>
        <translation>Permite que dispositivos pareados vejam esta câmera (sempre indicado aqui durante o uso)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>: granted</source>
        <translation>: concedida</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>: not granted yet</source>
        <translation>: ainda não concedida</translation>
    </message>
</context>
<context>
    <name>tavro::SettingsViewModel</name>
    <message>
        <location filename="../app/ui/settings/settings_view_model.cpp" line="+50"/>
        <source>Listening on TCP %1 when on</source>
        <translation>Escuta na TCP %1 quando ligado</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Local IPv4</source>
        <translation>IPv4 local</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none (not on Wi-Fi?)</source>
        <translation>nenhum (fora do Wi-Fi?)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Session server</source>
        <translation>Servidor de sessões</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>listening :%1</source>
        <translation>escutando :%1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mDNS browse</source>
        <translation>Busca mDNS</translation>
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
        <translation>Anúncio mDNS</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Devices found</source>
        <translation>Dispositivos encontrados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen and input</source>
        <translation>Tela e entrada</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wayland (desktop portal)</source>
        <translation>Wayland (portal da área de trabalho)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Device ID</source>
        <translation>ID do dispositivo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Last error</source>
        <translation>Último erro</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No certificate</source>
        <translation>Sem certificado</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Sleep is not prevented: %1</source>
        <translation>A suspensão não é impedida: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Not kept awake: %1</source>
        <translation>Não mantido ativo: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Auto follows the Wi-Fi: when it gets slow, H.264 pictures are sent coarser and JPEG pictures at a lower quality; both sharpen again when it recovers. Fluid (60 fps) is chosen in the viewer, on hosts that send H.264.</source>
        <translation>Auto acompanha o Wi-Fi: quando ele fica lento, as imagens H.264 são enviadas mais grosseiras e as JPEG com menos qualidade; ambas voltam a ficar nítidas quando ele se recupera. Fluido (60 fps) é escolhido no visualizador, em hosts que enviam H.264.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ask</source>
        <translation>Perguntar</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keep hosting</source>
        <translation>Continuar compartilhando</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Keep hosting hides the window: start KELVANE TAVRO again to bring it back. Ctrl+Q always quits.</source>
        <translation>Continuar compartilhando oculta a janela: inicie o KELVANE TAVRO de novo para trazê-la de volta. Ctrl+Q sempre sai.</translation>
    </message>
</context>
<context>
    <name>tavro::TavroAppModel</name>
    <message>
        <location filename="../app/ui/tavro_app_model.cpp" line="+38"/>
        <source>KELVANE TAVRO kept hosting while its window was closed. Quit to stop hosting and end the program.</source>
        <translation>O KELVANE TAVRO continuou compartilhando com a janela fechada. Saia para parar de compartilhar e encerrar o programa.</translation>
    </message>
</context>
<context>
    <name>tavro::TransfersOverlayModel</name>
    <message>
        <location filename="../app/ui/shared/transfers_overlay_model.cpp" line="+183"/>
        <source>under a minute left</source>
        <translation>menos de um minuto restante</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 min left</source>
        <translation>%1 min restantes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 h %2 min left</source>
        <extracomment>%1 is hours, %2 minutes</extracomment>
        <translation>%1 h %2 min restantes</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Waiting for %1 to accept…</source>
        <translation>Aguardando %1 aceitar…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Resumed · </source>
        <translation>Retomado · </translation>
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
        <translation>Para</translation>
    </message>
    <message>
        <location line="-25"/>
        <location line="+13"/>
        <source>Paused — waiting for %1 · %2 / %3</source>
        <extracomment>%1 is the device name, %2 the bytes done, %3 the file size</extracomment>
        <translation>Pausado — aguardando %1 · %2 / %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Saved from %1 · %2</source>
        <extracomment>%1 is the device name, %2 the file size</extracomment>
        <translation>Salvo de %1 · %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sent to %1 · %2</source>
        <extracomment>%1 is the device name, %2 the file size</extracomment>
        <translation>Enviado para %1 · %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed</source>
        <translation>Falhou</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>%1 transfer</source>
        <translation>Transferência de %1</translation>
    </message>
</context>
<context>
    <name>tavro::ViewerPageModel</name>
    <message>
        <location filename="../app/ui/viewer/viewer_page_model.cpp" line="+309"/>
        <source>Screenshot saved to %1</source>
        <translation>Captura de tela salva em %1</translation>
    </message>
</context>
</TS>
