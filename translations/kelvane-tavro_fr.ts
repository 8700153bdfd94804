<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AccessApprover</name>
    <message>
        <location filename="../app/host/access_approver.cpp" line="+20"/>
        <source>Deny</source>
        <translation>Refuser</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Allow once</source>
        <translation>Autoriser une fois</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Always allow</source>
        <translation>Toujours autoriser</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 claims to be a device you trusted before, but could not prove it</source>
        <translation>%1 se présente comme un appareil auquel vous avez fait confiance, mais n’a pas pu le prouver</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 wants to control this device from a web browser</source>
        <translation>%1 veut contrôler cet appareil depuis un navigateur web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to control this device</source>
        <translation>%1 veut contrôler cet appareil</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 wants to watch this device&apos;s camera from a web browser</source>
        <translation>%1 veut regarder la caméra de cet appareil depuis un navigateur web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to watch this device&apos;s camera</source>
        <translation>%1 veut regarder la caméra de cet appareil</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 wants to send files to this device from a web browser</source>
        <translation>%1 veut envoyer des fichiers à cet appareil depuis un navigateur web</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to send files to this device</source>
        <translation>%1 veut envoyer des fichiers à cet appareil</translation>
    </message>
</context>
<context>
    <name>AccessRequest</name>
    <message>
        <location line="+14"/>
        <source>%1 shows no verification code, so it can only be allowed once</source>
        <translation>%1 n’affiche aucun code de vérification : il ne peut être autorisé qu’une fois</translation>
    </message>
</context>
<context>
    <name>AddAddressDialog</name>
    <message>
        <location filename="../app/ui/home/AddAddressDialog.qml" line="+60"/>
        <source>Add by address</source>
        <translation>Ajouter par adresse</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>For a device that does not show up by itself: type its address or name, such as 192.168.1.23, 192.168.1.23:47800, studio.local or an IPv6 address.</source>
        <translation>Pour un appareil qui n’apparaît pas de lui-même : saisissez son adresse ou son nom, par exemple 192.168.1.23, 192.168.1.23:47800, studio.local ou une adresse IPv6.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>192.168.1.23 or studio.local</source>
        <translation>192.168.1.23 ou studio.local</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Check</source>
        <translation>Vérifier</translation>
    </message>
</context>
<context>
    <name>AddressCheck</name>
    <message>
        <location filename="../app/services/address_check.cpp" line="+41"/>
        <source>No answer from %1 — is hosting on there?</source>
        <translation>Pas de réponse de %1 — le partage y est-il activé ?</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>%1 was not found on the network</source>
        <translation>%1 est introuvable sur le réseau</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>%1 refused the connection — is hosting on there?</source>
        <translation>%1 a refusé la connexion — le partage y est-il activé ?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 answered, but not as a device that hosts</source>
        <translation>%1 a répondu, mais pas comme un appareil qui partage</translation>
    </message>
</context>
<context>
    <name>ApprovalWindow</name>
    <message>
        <location filename="../app/ui/approval/ApprovalWindow.qml" line="+21"/>
        <source>Access request</source>
        <translation>Demande d’accès</translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Only allow devices you know. &quot;Always allow&quot; lets this device in again without asking; you can forget it in Settings.</source>
        <translation>N’autorisez que les appareils que vous connaissez. « Toujours autoriser » laisse cet appareil revenir sans demander ; vous pouvez l’oublier dans les Réglages.</translation>
    </message>
</context>
<context>
    <name>BackgroundNote</name>
    <message>
        <location filename="../app/ui/BackgroundNote.qml" line="+34"/>
        <source>Keep hosting</source>
        <translation>Continuer le partage</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>ByeText</name>
    <message>
        <location filename="../app/viewer/bye_text.cpp" line="+19"/>
        <source>%1 stopped sharing its camera</source>
        <translation>%1 a arrêté de partager sa caméra</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Another device opened this camera</source>
        <translation>Un autre appareil a ouvert cette caméra</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Another device took over this session</source>
        <translation>Un autre appareil a repris cette session</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 ended the session</source>
        <translation>%1 a mis fin à la session</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 stopped hosting</source>
        <translation>%1 a arrêté le partage</translation>
    </message>
</context>
<context>
    <name>CameraBar</name>
    <message>
        <location filename="../app/ui/camera/CameraBar.qml" line="+27"/>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Switch camera</source>
        <translation>Changer de caméra</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Mirror</source>
        <translation>Miroir</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save snapshot</source>
        <translation>Enregistrer une capture</translation>
    </message>
</context>
<context>
    <name>CameraPage</name>
    <message>
        <location filename="../app/ui/camera/CameraPage.qml" line="+31"/>
        <source>Snapshot saved</source>
        <translation>Capture enregistrée</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
</context>
<context>
    <name>CameraTexts</name>
    <message>
        <location filename="../app/ui/camera/camera_texts.cpp" line="+23"/>
        <source>Camera not available</source>
        <translation>Caméra indisponible</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No camera found on %1</source>
        <translation>Aucune caméra trouvée sur %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waiting for approval…</source>
        <translation>En attente d’autorisation…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connecting to %1…</source>
        <translation>Connexion à %1…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Starting camera…</source>
        <translation>Démarrage de la caméra…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera permission needed on %1</source>
        <translation>Autorisation de la caméra requise sur %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Allow this device on %1 to continue</source>
        <translation>Autorisez cet appareil sur %1 pour continuer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The host always shows that its camera is being viewed</source>
        <translation>L’hôte indique toujours que sa caméra est regardée</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open KELVANE TAVRO there → Settings → Camera → Grant</source>
        <translation>Ouvrez-y KELVANE TAVRO → Réglages → Caméra → Accorder</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 fps · %2 ms</source>
        <extracomment>%1 is the pictures per second, %2 the round trip in milliseconds</extracomment>
        <translation>%1 i/s · %2 ms</translation>
    </message>
</context>
<context>
    <name>ControlBar</name>
    <message>
        <location filename="../app/ui/viewer/ControlBar.qml" line="+166"/>
        <location line="+281"/>
        <location line="+2"/>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <location line="-265"/>
        <location line="+36"/>
        <source>Back (disconnect)</source>
        <translation>Retour (déconnecter)</translation>
    </message>
    <message>
        <location line="-29"/>
        <source>Show controls</source>
        <translation>Afficher les commandes</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Hide controls</source>
        <translation>Masquer les commandes</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Quality / FPS</source>
        <translation>Qualité / i/s</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Monitor</source>
        <translation>Écran</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Shared clipboard: on</source>
        <translation>Presse-papiers partagé : activé</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Shared clipboard: off</source>
        <translation>Presse-papiers partagé : désactivé</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Get file</source>
        <translation>Récupérer</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>More</source>
        <translation>Plus</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Every control shows in the bar</source>
        <translation>Toutes les commandes sont dans la barre</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Save screenshot</source>
        <translation>Enregistrer une capture d’écran</translation>
    </message>
</context>
<context>
    <name>DesktopShell</name>
    <message>
        <location filename="../app/shell/desktop_shell.cpp" line="+95"/>
        <source>Camera shared with %1</source>
        <translation>Caméra partagée avec %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Controlled by %1</source>
        <translation>Contrôlé par %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hosting · ready</source>
        <translation>Partage · prêt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hosting off</source>
        <translation>Partage désactivé</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Open KELVANE TAVRO</source>
        <translation>Ouvrir KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stop hosting</source>
        <translation>Arrêter le partage</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start hosting</source>
        <translation>Démarrer le partage</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+71"/>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Keep hosting with the window closed?</source>
        <translation>Continuer le partage fenêtre fermée ?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your other devices can still reach this computer while the window is closed. This desktop has no tray icon: to open the window again, start KELVANE TAVRO again. Settings changes this answer; Ctrl+Q always quits.</source>
        <translation>Vos autres appareils peuvent toujours joindre cet ordinateur lorsque la fenêtre est fermée. Ce bureau n’a pas d’icône de notification : pour rouvrir la fenêtre, relancez KELVANE TAVRO. Les Réglages permettent de changer cette réponse ; Ctrl+Q quitte toujours.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Keep hosting</source>
        <translation>Continuer le partage</translation>
    </message>
</context>
<context>
    <name>DeviceAddress</name>
    <message>
        <location filename="../app/core/device_address.cpp" line="+55"/>
        <source>Type an address, such as 192.168.1.20 or studio.local</source>
        <translation>Saisissez une adresse, par exemple 192.168.1.20 ou studio.local</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is not an address</source>
        <translation>%1 n’est pas une adresse</translation>
    </message>
</context>
<context>
    <name>DeviceCard</name>
    <message>
        <location filename="../app/ui/home/DeviceCard.qml" line="+209"/>
        <source>Send files</source>
        <translation>Envoyer des fichiers</translation>
    </message>
</context>
<context>
    <name>DeviceSection</name>
    <message>
        <location filename="../app/ui/settings/DeviceSection.qml" line="+20"/>
        <source>This device</source>
        <translation>Cet appareil</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+20"/>
        <source>Display name</source>
        <translation>Nom affiché</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Shown to other devices on your Wi-Fi</source>
        <translation>Visible par les autres appareils de votre Wi-Fi</translation>
    </message>
</context>
<context>
    <name>DiagnosticsSection</name>
    <message>
        <location filename="../app/ui/settings/DiagnosticsSection.qml" line="+12"/>
        <source>Local network diagnostics</source>
        <translation>Diagnostic du réseau local</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Re-run checks</source>
        <translation>Relancer les vérifications</translation>
    </message>
</context>
<context>
    <name>FeedHelpDialog</name>
    <message>
        <location filename="../app/ui/camera/FeedHelpDialog.qml" line="+49"/>
        <source>Virtual camera feed is live</source>
        <translation>Le flux de caméra virtuelle est actif</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Use this camera in any app that accepts a camera URL:</source>
        <translation>Utilisez cette caméra dans toute application qui accepte une URL de caméra :</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Copy URL</source>
        <translation>Copier l’URL</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Use as a webcam in Zoom, Meet or Teams</source>
        <translation>Utiliser comme webcam dans Zoom, Meet ou Teams</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>1. In OBS Studio: Sources → + → Media Source → uncheck &quot;Local File&quot; → paste the URL.</source>
        <translation>1. Dans OBS Studio : Sources → + → Source média → décochez « Fichier local » → collez l’URL.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2. Click &quot;Start Virtual Camera&quot; in OBS.</source>
        <translation>2. Cliquez sur « Démarrer la caméra virtuelle » dans OBS.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3. In your meeting app, pick &quot;OBS Virtual Camera&quot;.</source>
        <translation>3. Dans votre application de réunion, choisissez « OBS Virtual Camera ».</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The feed is only reachable from this computer (127.0.0.1).</source>
        <translation>Le flux n’est accessible que depuis cet ordinateur (127.0.0.1).</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Got it</source>
        <translation>Compris</translation>
    </message>
</context>
<context>
    <name>FormatBytes</name>
    <message>
        <location filename="../app/ui/shared/format_bytes.cpp" line="+23"/>
        <source>%1 B</source>
        <translation>%1 o</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 GB</source>
        <translation>%1 Go</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <location filename="../app/ui/home/HomePage.qml" line="+121"/>
        <location line="+379"/>
        <source>Add by address</source>
        <translation>Ajouter par adresse</translation>
    </message>
    <message>
        <location line="-307"/>
        <source>Rescan</source>
        <translation>Relancer la recherche</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Stop sharing</source>
        <translation>Arrêter le partage</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Choose files</source>
        <translation>Choisir des fichiers</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>No devices yet</source>
        <translation>Aucun appareil pour l’instant</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Open KELVANE TAVRO on the other device and keep both on the same Wi-Fi.</source>
        <translation>Ouvrez KELVANE TAVRO sur l’autre appareil et gardez les deux sur le même Wi-Fi.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep &quot;Allow this device to be controlled&quot; on in Settings on the other device.</source>
        <translation>Laissez « Autoriser le contrôle de cet appareil » activé dans les Réglages de l’autre appareil.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Guest or &quot;client isolation&quot; Wi-Fi networks block device-to-device traffic.</source>
        <translation>Les réseaux Wi-Fi invités ou avec « isolation des clients » bloquent le trafic entre appareils.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Still not found? Add it by its address, shown on its own Devices page next to its name.</source>
        <translation>Toujours introuvable ? Ajoutez-le par son adresse, affichée sur sa propre page Appareils à côté de son nom.</translation>
    </message>
</context>
<context>
    <name>HomeTexts</name>
    <message>
        <location filename="../app/ui/home/home_texts.cpp" line="+31"/>
        <source>Camera shared with %1</source>
        <translation>Caméra partagée avec %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Controlled by %1</source>
        <translation>Contrôlé par %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hosting · ready</source>
        <translation>Partage · prêt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Host offline</source>
        <translation>Hôte hors ligne</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hosting off</source>
        <translation>Partage désactivé</translation>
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
        <translation>Touchez un appareil pour en prendre le contrôle</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Scanning your Wi-Fi…</source>
        <translation>Recherche sur votre Wi-Fi…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Remembered devices</source>
        <translation>Appareils mémorisés</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>On this network and remembered</source>
        <translation>Sur ce réseau et mémorisés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Devices on this network</source>
        <translation>Appareils sur ce réseau</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>no network</source>
        <translation>aucun réseau</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Scanning your Wi-Fi for devices</source>
        <translation>Recherche d’appareils sur votre Wi-Fi</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scanning. 1 device found</source>
        <translation>Recherche. 1 appareil trouvé</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Scanning. %n devices found</source>
        <translation>
            <numerusform>Recherche. %n appareil trouvé</numerusform>
            <numerusform>Recherche. %n appareils trouvés</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is viewing this device&apos;s camera</source>
        <translation>%1 regarde la caméra de cet appareil</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is controlling this device</source>
        <translation>%1 contrôle cet appareil</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop files here to send them to %1</source>
        <translation>Déposez des fichiers ici pour les envoyer à %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Connect to %1, %2, %3</source>
        <extracomment>%1 is the device name, %2 its operating system, %3 its address</extracomment>
        <translation>Se connecter à %1, %2, %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Send files to %1</source>
        <translation>Envoyer des fichiers à %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop to send to %1</source>
        <translation>Déposer pour envoyer à %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Could not send to %1: %2</source>
        <extracomment>%1 is the device name, %2 the reason</extracomment>
        <translation>Impossible d’envoyer à %1 : %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not seen yet</source>
        <translation>Pas encore vu</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Last seen %1</source>
        <translation>Vu pour la dernière fois %1</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Last seen yesterday %1</source>
        <translation>Vu pour la dernière fois hier %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Online</source>
        <translation>En ligne</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waking %1…</source>
        <translation>Réveil de %1…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Could not wake %1: %2</source>
        <extracomment>%1 is the device name, %2 the reason</extracomment>
        <translation>Impossible de réveiller %1 : %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Wake %1</source>
        <translation>Réveiller %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is awake</source>
        <translation>%1 est réveillé</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it did not answer after the wake-up packet. Wake-on-LAN may be off in its firmware or network settings, or it is not plugged in.</source>
        <translation>il n’a pas répondu après le paquet de réveil. Le Wake-on-LAN est peut-être désactivé dans son micrologiciel ou ses réglages réseau, ou il n’est pas branché.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No Wake yet: %1&apos;s hardware address is not known. Connect to it once while it is awake, with &quot;Always allow&quot;.</source>
        <translation>Pas encore de réveil : l’adresse matérielle de %1 est inconnue. Connectez-vous-y une fois pendant qu’il est allumé, avec « Toujours autoriser ».</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No Wake: %1 was last seen on a network this device is not on.</source>
        <translation>Pas de réveil : %1 a été vu pour la dernière fois sur un réseau où cet appareil n’est pas.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Forget %1</source>
        <translation>Oublier %1</translation>
    </message>
</context>
<context>
    <name>HostGreeting</name>
    <message>
        <location filename="../app/viewer/host_greeting.cpp" line="+125"/>
        <source>%1 did not check a verification code as it did before: the connection may pass through another device</source>
        <translation>%1 n’a pas vérifié de code comme auparavant : la connexion passe peut-être par un autre appareil</translation>
    </message>
</context>
<context>
    <name>HostingSection</name>
    <message>
        <location filename="../app/ui/settings/HostingSection.qml" line="+16"/>
        <source>Allow remote control of this device</source>
        <translation>Autoriser le contrôle à distance de cet appareil</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hosting &amp; power</source>
        <translation>Partage et alimentation</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Allow this device to be controlled</source>
        <translation>Autoriser le contrôle de cet appareil</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Allow camera access</source>
        <translation>Autoriser l’accès à la caméra</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paired devices can open this device&apos;s camera. A red banner shows whenever it is in use.</source>
        <translation>Les appareils associés peuvent ouvrir la caméra de cet appareil. Une bannière rouge s’affiche dès qu’elle est utilisée.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Share the clipboard</source>
        <translation>Partager le presse-papiers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy on one side and paste on the other while a device controls this one</source>
        <translation>Copiez d’un côté et collez de l’autre pendant qu’un appareil contrôle celui-ci</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Share sound</source>
        <translation>Partager le son</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A device that controls this one hears what this computer plays</source>
        <translation>Un appareil qui contrôle celui-ci entend ce que cet ordinateur joue</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Start at sign-in</source>
        <translation>Démarrer à l’ouverture de session</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starts in the background (tray / menu bar) when you sign in</source>
        <translation>Démarre en arrière-plan (zone de notification / barre de menus) à l’ouverture de session</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>When the window is closed while hosting</source>
        <translation>Quand la fenêtre est fermée pendant le partage</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Prevent sleep while hosting</source>
        <translation>Empêcher la mise en veille pendant le partage</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Keeps the device reachable</source>
        <translation>Garde l’appareil joignable</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Stay awake with lid closed</source>
        <translation>Rester actif capot fermé</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Needs AC power. The system asks for your password once.</source>
        <translation>Nécessite le secteur. Le système demande votre mot de passe une fois.</translation>
    </message>
</context>
<context>
    <name>LanguageSection</name>
    <message>
        <location filename="../app/ui/settings/LanguageSection.qml" line="+13"/>
        <location line="+9"/>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
</context>
<context>
    <name>LogoMark</name>
    <message>
        <location filename="../app/ui/shared/LogoMark.qml" line="+12"/>
        <source>KELVANE TAVRO logo</source>
        <translation>Logo KELVANE TAVRO</translation>
    </message>
</context>
<context>
    <name>Os</name>
    <message>
        <location filename="../app/core/device_os.cpp" line="+52"/>
        <location line="+2"/>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
</context>
<context>
    <name>PermissionRow</name>
    <message>
        <location filename="../app/ui/settings/PermissionRow.qml" line="+70"/>
        <source>✓ Granted</source>
        <translation>✓ Accordé</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Restart</source>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Grant</source>
        <translation>Accorder</translation>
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
        <translation>Doux</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Balanced</source>
        <translation>Équilibré</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sharp</source>
        <translation>Net</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fluid</source>
        <translation>Fluide</translation>
    </message>
</context>
<context>
    <name>QualitySection</name>
    <message>
        <location filename="../app/ui/settings/QualitySection.qml" line="+11"/>
        <source>Default stream quality</source>
        <translation>Qualité de flux par défaut</translation>
    </message>
</context>
<context>
    <name>RememberedDevices</name>
    <message>
        <location filename="../app/services/remembered_devices.cpp" line="+194"/>
        <source>No remembered device has the id %1</source>
        <translation>Aucun appareil mémorisé n’a l’identifiant %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 has not told this device how to wake it: connect to it once while it is awake, with &quot;Always allow&quot;</source>
        <translation>%1 n’a pas indiqué à cet appareil comment le réveiller : connectez-vous-y une fois pendant qu’il est allumé, avec « Toujours autoriser »</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 was last seen on a network this device is not on</source>
        <translation>%1 a été vu pour la dernière fois sur un réseau où cet appareil n’est pas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The wake-up packet for %1 could not be sent</source>
        <translation>Le paquet de réveil pour %1 n’a pas pu être envoyé</translation>
    </message>
</context>
<context>
    <name>RemoteSession</name>
    <message>
        <location filename="../app/viewer/remote_session.cpp" line="+68"/>
        <source>No answer from %1: it did not let this device in</source>
        <translation>Pas de réponse de %1 : il n’a pas laissé entrer cet appareil</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>%1 presented a different identity. If it was reinstalled, forget it and pair again.</source>
        <translation>%1 a présenté une autre identité. S’il a été réinstallé, oubliez-le et associez-le à nouveau.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 refused the connection: KELVANE TAVRO is not hosting there</source>
        <translation>%1 a refusé la connexion : KELVANE TAVRO n’y partage pas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 did not answer</source>
        <translation>%1 n’a pas répondu</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Connection lost</source>
        <translation>Connexion perdue</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+6"/>
        <source>Not connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <location line="+143"/>
        <source>Access denied</source>
        <translation>Accès refusé</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%1 could not share its screen: %2</source>
        <extracomment>%1 is the host&apos;s name, %2 the reason</extracomment>
        <translation>%1 n’a pas pu partager son écran : %2</translation>
    </message>
</context>
<context>
    <name>ScreenshotFile</name>
    <message>
        <location filename="../app/viewer/screenshot_file.cpp" line="+37"/>
        <source>There is no picture yet</source>
        <translation>Pas encore d’image</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Too many screenshots in the same second</source>
        <translation>Trop de captures d’écran dans la même seconde</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Could not write %1</source>
        <translation>Impossible d’écrire %1</translation>
    </message>
</context>
<context>
    <name>SessionSound</name>
    <message>
        <location filename="../app/viewer/session_sound.cpp" line="+138"/>
        <source>Sound of %1</source>
        <translation>Son de %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+2"/>
        <source>Sound needs PipeWire on %1</source>
        <translation>Le son nécessite PipeWire sur %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>this device</source>
        <translation>cet appareil</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <location filename="../app/ui/settings/SettingsPage.qml" line="+35"/>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Offline LAN remote desktop · protocol v2</source>
        <translation>Bureau à distance hors ligne sur réseau local · protocole v2</translation>
    </message>
</context>
<context>
    <name>SetupPage</name>
    <message>
        <location filename="../app/ui/setup/SetupPage.qml" line="+44"/>
        <source>Welcome to KELVANE TAVRO</source>
        <translation>Bienvenue dans KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>One-time setup. Everything stays on your Wi-Fi: no account, no cloud, no internet.</source>
        <translation>Configuration unique. Tout reste sur votre Wi-Fi : pas de compte, pas de cloud, pas d’internet.</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Finish setup</source>
        <translation>Terminer la configuration</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>You can skip permissions now and grant them later in Settings.</source>
        <translation>Vous pouvez ignorer les autorisations maintenant et les accorder plus tard dans les Réglages.</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <location filename="../app/ui/Shell.qml" line="+15"/>
        <source>Devices</source>
        <translation>Appareils</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
</context>
<context>
    <name>SoundWavFile</name>
    <message>
        <location filename="../app/viewer/sound_wav_file.cpp" line="+34"/>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d’écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>StatusOverlay</name>
    <message>
        <location filename="../app/ui/viewer/StatusOverlay.qml" line="+161"/>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>TransferRow</name>
    <message>
        <location filename="../app/ui/shared/TransferRow.qml" line="+134"/>
        <source>Show in folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Dismiss</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel transfer</source>
        <translation>Annuler le transfert</translation>
    </message>
</context>
<context>
    <name>TrustedSection</name>
    <message>
        <location filename="../app/ui/settings/TrustedSection.qml" line="+13"/>
        <source>Trusted devices</source>
        <translation>Appareils de confiance</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>None yet. Devices you answer with &quot;Always allow&quot; are listed here.</source>
        <translation>Aucun pour l’instant. Les appareils auxquels vous répondez « Toujours autoriser » apparaissent ici.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Forget</source>
        <translation>Oublier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Forget %1</source>
        <translation>Oublier %1</translation>
    </message>
</context>
<context>
    <name>ViewerTexts</name>
    <message>
        <location filename="../app/ui/viewer/viewer_texts.cpp" line="+20"/>
        <source>Waiting for approval…</source>
        <translation>En attente d’autorisation…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Allow this device on %1 to continue</source>
        <translation>Autorisez cet appareil sur %1 pour continuer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Connecting to %1…</source>
        <translation>Connexion à %1…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Opening a session on your Wi-Fi</source>
        <translation>Ouverture d’une session sur votre Wi-Fi</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Screen sharing failed on %1</source>
        <translation>Échec du partage d’écran sur %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waiting for first frame…</source>
        <translation>En attente de la première image…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The host is starting screen capture</source>
        <translation>L’hôte démarre la capture d’écran</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen capture not allowed on host</source>
        <translation>Capture d’écran non autorisée sur l’hôte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finish one-time setup on %1</source>
        <translation>Terminez la configuration unique sur %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+2"/>
        <source>Reconnecting…</source>
        <translation>Reconnexion…</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1 closed the connection, retrying automatically</source>
        <translation>%1 a fermé la connexion, nouvel essai automatique</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 stopped answering: a network problem, retrying automatically</source>
        <translation>%1 ne répond plus : un problème de réseau, nouvel essai automatique</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wi-Fi blip detected, retrying automatically</source>
        <translation>Coupure Wi-Fi détectée, nouvel essai automatique</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Couldn&apos;t connect</source>
        <translation>Connexion impossible</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connection failed</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Encrypted</source>
        <translation>Chiffré</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not encrypted</source>
        <translation>Non chiffré</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Verification code %1 %2 · %3 shows the same</source>
        <extracomment>%1 and %2 are the two halves of the six-digit code, %3 the host&apos;s name</extracomment>
        <translation>Code de vérification %1 %2 · %3 affiche le même</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A terminal is active on %1, where the copy shortcut would stop the running program, so nothing was copied. Click the file in a file manager there, then press Get file.</source>
        <translation>Un terminal est actif sur %1, où le raccourci de copie arrêterait le programme en cours ; rien n’a donc été copié. Cliquez sur le fichier dans un gestionnaire de fichiers là-bas, puis appuyez sur Récupérer.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>your Desktop</source>
        <translation>votre Bureau</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Downloads / KELVANE TAVRO</source>
        <translation>Téléchargements / KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copying 1 file to %1…</source>
        <extracomment>%1 is the folder the file goes to</extracomment>
        <translation>Copie d’1 fichier vers %1…</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Copying %n files to %1…</source>
        <extracomment>%1 is the folder the files go to</extracomment>
        <translation>
            <numerusform>Copie de %n fichier vers %1…</numerusform>
            <numerusform>Copie de %n fichiers vers %1…</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No file selected on %1. Click a file there once, then press Get file.</source>
        <translation>Aucun fichier sélectionné sur %1. Cliquez une fois sur un fichier là-bas, puis appuyez sur Récupérer.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Keys stay on this device now. Click the screen to control %1 again.</source>
        <translation>Les touches restent désormais sur cet appareil. Cliquez sur l’écran pour contrôler à nouveau %1.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>, primary</source>
        <translation>, principal</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>All monitors</source>
        <translation>Tous les écrans</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The clipboard holds more than 8 MB: it was not shared</source>
        <translation>Le presse-papiers contient plus de 8 Mo : il n’a pas été partagé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1&apos;s clipboard holds more than 8 MB: it was not shared</source>
        <translation>Le presse-papiers de %1 contient plus de 8 Mo : il n’a pas été partagé</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 shares its clipboard again</source>
        <translation>%1 partage à nouveau son presse-papiers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 turned clipboard sharing off</source>
        <translation>%1 a désactivé le partage du presse-papiers</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 was disconnected</source>
        <translation>%1 a été débranché</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 was disconnected: showing %2</source>
        <extracomment>%1 is the monitor that went away, %2 the monitor shown instead</extracomment>
        <translation>%1 a été débranché : affichage de %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop to send to %1</source>
        <translation>Déposer pour envoyer à %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Saved in Downloads / KELVANE TAVRO</source>
        <translation>Enregistré dans Téléchargements / KELVANE TAVRO</translation>
    </message>
</context>
<context>
    <name>VirtualCameraFeed</name>
    <message>
        <location filename="../app/viewer/virtual_camera_feed.cpp" line="+116"/>
        <source>Port %1 is busy. Close the other camera feed first.</source>
        <translation>Le port %1 est occupé. Fermez d’abord l’autre flux de caméra.</translation>
    </message>
</context>
<context>
    <name>WebViewingModel</name>
    <message>
        <location filename="../app/ui/settings/web_viewing_model.cpp" line="+48"/>
        <source>Phones, tablets and computers open this device&apos;s page in a browser and ask for access like any viewer. The browser warns about the certificate: check that it shows this fingerprint.</source>
        <translation>Téléphones, tablettes et ordinateurs ouvrent la page de cet appareil dans un navigateur et demandent l’accès comme tout spectateur. Le navigateur avertit au sujet du certificat : vérifiez qu’il affiche cette empreinte.</translation>
    </message>
</context>
<context>
    <name>WebViewingRow</name>
    <message>
        <location filename="../app/ui/settings/WebViewingRow.qml" line="+16"/>
        <source>Allow viewing from a web browser</source>
        <translation>Autoriser la visualisation depuis un navigateur web</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Certificate fingerprint (SHA-256)</source>
        <translation>Empreinte du certificat (SHA-256)</translation>
    </message>
</context>
<context>
    <name>tavro::AddAddressModel</name>
    <message>
        <location filename="../app/ui/home/add_address_model.cpp" line="+30"/>
        <source>Add %1</source>
        <translation>Ajouter %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Check</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Addresses cannot be checked here</source>
        <translation>Les adresses ne peuvent pas être vérifiées ici</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Checking %1…</source>
        <translation>Vérification de %1…</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 could not be remembered: the settings cannot be written</source>
        <translation>%1 n’a pas pu être mémorisé : les réglages ne peuvent pas être écrits</translation>
    </message>
</context>
<context>
    <name>tavro::ApprovalPromptModel</name>
    <message>
        <location filename="../app/ui/approval/approval_prompt_model.cpp" line="+79"/>
        <source>Does %1 show %2?</source>
        <extracomment>%1 is the viewer&apos;s name, %2 the six-digit code</extracomment>
        <translation>%1 affiche-t-il %2 ?</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Not encrypted</source>
        <translation>Non chiffré</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Encrypted</source>
        <translation>Chiffré</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypted · no verification code (older version)</source>
        <translation>Chiffré · pas de code de vérification (ancienne version)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Encrypted · verification code %1 %2</source>
        <extracomment>%1 and %2 are the two halves of the six-digit code</extracomment>
        <translation>Chiffré · code de vérification %1 %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 · device id %2</source>
        <extracomment>%1 is the viewer&apos;s network address, %2 its device id</extracomment>
        <translation>%1 · identifiant d’appareil %2</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>1 more request waiting</source>
        <translation>1 autre demande en attente</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n more requests waiting</source>
        <translation>
            <numerusform>%n autre demande en attente</numerusform>
            <numerusform>%n autres demandes en attente</numerusform>
        </translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Denied automatically in %1 s</source>
        <translation>Refus automatique dans %1 s</translation>
    </message>
    <message>
        <location filename="../app/ui/approval/approval_prompt_model.h" line="+103"/>
        <source>Same code</source>
        <translation>Même code</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Different code</source>
        <translation>Code différent</translation>
    </message>
</context>
<context>
    <name>tavro::CameraPageModel</name>
    <message>
        <location filename="../app/ui/camera/camera_page_model.cpp" line="+248"/>
        <source>Virtual camera feed is on (tap to stop)</source>
        <translation>Le flux de caméra virtuelle est actif (touchez pour arrêter)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Use as virtual camera</source>
        <translation>Utiliser comme caméra virtuelle</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Virtual cam on</source>
        <translation>Cam. virtuelle active</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Virtual cam</source>
        <translation>Cam. virtuelle</translation>
    </message>
</context>
<context>
    <name>tavro::ConnectChooserModel</name>
    <message>
        <location filename="../app/ui/viewer/connect_chooser_model.cpp" line="+38"/>
        <source>See the screen and control it with mouse, touch and keyboard</source>
        <translation>Voir l’écran et le contrôler à la souris, au toucher et au clavier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not available: Apple doesn&apos;t let any app share or control an iPhone/iPad screen</source>
        <translation>Indisponible : Apple ne permet à aucune application de partager ou de contrôler l’écran d’un iPhone/iPad</translation>
    </message>
    <message>
        <location filename="../app/ui/viewer/connect_chooser_model.h" line="+54"/>
        <source>Screen access</source>
        <translation>Accès à l’écran</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera access</source>
        <translation>Accès à la caméra</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Live camera view. Use it as a virtual webcam on this device</source>
        <translation>Vue en direct de la caméra. Utilisable comme webcam virtuelle sur cet appareil</translation>
    </message>
</context>
<context>
    <name>tavro::ControlBarModel</name>
    <message>
        <location filename="../app/ui/viewer/control_bar_model.cpp" line="+31"/>
        <source>Connecting</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stalled</source>
        <translation>Bloqué</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connection stalled…</source>
        <translation>Connexion bloquée…</translation>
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
        <translation>Inactif</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 fps</source>
        <translation>%1 i/s</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Reconnecting</source>
        <translation>Reconnexion</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Closed</source>
        <translation>Fermé</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>adapts to Wi-Fi</source>
        <translation>s’adapte au Wi-Fi</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 fps · %2</source>
        <extracomment>%1 is the pictures per second, %2 the picture size</extracomment>
        <translation>%1 i/s · %2</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Fit to window</source>
        <translation>Ajuster à la fenêtre</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Actual size (1:1)</source>
        <translation>Taille réelle (1:1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fit</source>
        <translation>Ajuster</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Send files to %1 (or drag &amp; drop onto the screen)</source>
        <translation>Envoyer des fichiers à %1 (ou glisser-déposer sur l’écran)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Trackpad mode (tap to switch to direct touch)</source>
        <translation>Mode pavé tactile (touchez pour passer au toucher direct)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Direct touch (tap for trackpad)</source>
        <translation>Toucher direct (touchez pour le pavé tactile)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This PC&apos;s pointer is hidden, only the remote pointer shows (click to show it)</source>
        <translation>Le pointeur de ce PC est masqué, seul le pointeur distant s’affiche (cliquez pour l’afficher)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hide this PC&apos;s pointer over the remote screen</source>
        <translation>Masquer le pointeur de ce PC sur l’écran distant</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Exit fullscreen (%1)</source>
        <translation>Quitter le plein écran (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fullscreen (%1 leaves it)</source>
        <translation>Plein écran (%1 pour le quitter)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the remote screen</source>
        <translation>l’écran distant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Get file: select a file on %1 first. This presses the copy shortcut there (never in a terminal), copies the selected files to your Desktop and puts the clipboard of %1 back as it was.</source>
        <translation>Récupérer : sélectionnez d’abord un fichier sur %1. Le raccourci de copie y est alors pressé (jamais dans un terminal), les fichiers sélectionnés sont copiés sur votre Bureau et le presse-papiers de %1 est remis tel qu’il était.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>On-screen keyboard. Every key goes to the remote device; press %1 together to give the keyboard back to this device</source>
        <translation>Clavier à l’écran. Chaque touche va à l’appareil distant ; appuyez ensemble sur %1 pour rendre le clavier à cet appareil</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Send Ctrl+Alt+Del</source>
        <translation>Envoyer Ctrl+Alt+Suppr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send lock screen (Ctrl+Cmd+Q)</source>
        <translation>Envoyer le verrouillage (Ctrl+Cmd+Q)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Send lock screen (Super+L)</source>
        <translation>Envoyer le verrouillage (Super+L)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send switch window (Cmd+Tab)</source>
        <translation>Envoyer le changement de fenêtre (Cmd+Tab)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Send switch window (Alt+Tab)</source>
        <translation>Envoyer le changement de fenêtre (Alt+Tab)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Release keyboard (%1)</source>
        <translation>Libérer le clavier (%1)</translation>
    </message>
    <message>
        <location filename="../app/ui/viewer/control_bar_model.h" line="+151"/>
        <source>888 fps · 8888 ms · 888.8 Mb/s</source>
        <translation>888 i/s · 8888 ms · 888,8 Mb/s</translation>
    </message>
</context>
<context>
    <name>tavro::FilePickers</name>
    <message>
        <location filename="../app/ui/shared/file_pickers.cpp" line="+137"/>
        <source>Pick pictures and videos</source>
        <translation>Choisir des images et des vidéos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Any files</source>
        <translation>N’importe quels fichiers</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Documents, archives, apps, anything</source>
        <translation>Documents, archives, applications, tout</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A whole folder</source>
        <translation>Un dossier entier</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sends every file inside it</source>
        <translation>Envoie chaque fichier qu’il contient</translation>
    </message>
    <message>
        <location filename="../app/ui/shared/file_pickers.h" line="+31"/>
        <source>Photos &amp; videos</source>
        <translation>Photos et vidéos</translation>
    </message>
</context>
<context>
    <name>tavro::HomeViewModel</name>
    <message>
        <location filename="../app/ui/home/home_view_model.cpp" line="+120"/>
        <source>Disconnect %1</source>
        <translation>Déconnecter %1</translation>
    </message>
</context>
<context>
    <name>tavro::LanguageSectionModel</name>
    <message>
        <location filename="../app/ui/settings/language_section_model.cpp" line="+21"/>
        <source>System default</source>
        <translation>Langue du système</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Applies after a restart</source>
        <translation>S’applique après un redémarrage</translation>
    </message>
</context>
<context>
    <name>tavro::PeerPageModel</name>
    <message>
        <location filename="../app/ui/shared/peer_page_model.cpp" line="+108"/>
        <source>Forget %1</source>
        <translation>Oublier %1</translation>
    </message>
</context>
<context>
    <name>tavro::PermissionRowModel</name>
    <message>
        <location filename="../app/ui/settings/permission_row_model.cpp" line="+28"/>
        <source>Screen Recording</source>
        <translation>Enregistrement de l’écran</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Accessibility</source>
        <translation>Accessibilité</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+7"/>
        <source>Lets viewers see this computer&apos;s screen</source>
        <translation>Permet aux spectateurs de voir l’écran de cet ordinateur</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+10"/>
        <source>Lets viewers move the mouse and type</source>
        <translation>Permet aux spectateurs de déplacer la souris et de taper</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Lets paired devices view this camera</source>
        <translation>Permet aux appareils associés de voir cette caméra</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Lets viewers see this computer&apos;s screen. Already switched on in System Settings? Restart the app.</source>
        <translation>Permet aux spectateurs de voir l’écran de cet ordinateur. Déjà activé dans les réglages du système ? Redémarrez l’application.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Lets paired devices view this camera (always shown here while in use)</source>
        <translation>Permet aux appareils associés de voir cette caméra (toujours signalé ici pendant l’utilisation)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>: granted</source>
        <translation> : accordé</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>: not granted yet</source>
        <translation> : pas encore accordé</translation>
    </message>
</context>
<context>
    <name>tavro::SettingsViewModel</name>
    <message>
        <location filename="../app/ui/settings/settings_view_model.cpp" line="+50"/>
        <source>Listening on TCP %1 when on</source>
        <translation>Écoute sur TCP %1 une fois activé</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Local IPv4</source>
        <translation>IPv4 locale</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none (not on Wi-Fi?)</source>
        <translation>aucune (pas sur le Wi-Fi ?)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Session server</source>
        <translation>Serveur de session</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>listening :%1</source>
        <translation>à l’écoute :%1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mDNS browse</source>
        <translation>Recherche mDNS</translation>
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
        <translation>Annonce mDNS</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Devices found</source>
        <translation>Appareils trouvés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen and input</source>
        <translation>Écran et saisie</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wayland (desktop portal)</source>
        <translation>Wayland (portail du bureau)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Device ID</source>
        <translation>Identifiant de l’appareil</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Last error</source>
        <translation>Dernière erreur</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No certificate</source>
        <translation>Aucun certificat</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Sleep is not prevented: %1</source>
        <translation>La mise en veille n’est pas empêchée : %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Not kept awake: %1</source>
        <translation>Non maintenu actif : %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Auto follows the Wi-Fi: when it gets slow, H.264 pictures are sent coarser and JPEG pictures at a lower quality; both sharpen again when it recovers. Fluid (60 fps) is chosen in the viewer, on hosts that send H.264.</source>
        <translation>Auto suit le Wi-Fi : quand il ralentit, les images H.264 sont envoyées plus grossières et les images JPEG en qualité moindre ; les deux redeviennent nettes quand il se rétablit. Fluide (60 i/s) se choisit dans la visionneuse, sur les hôtes qui envoient du H.264.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ask</source>
        <translation>Demander</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keep hosting</source>
        <translation>Continuer le partage</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Keep hosting hides the window: start KELVANE TAVRO again to bring it back. Ctrl+Q always quits.</source>
        <translation>Continuer le partage masque la fenêtre : relancez KELVANE TAVRO pour la faire revenir. Ctrl+Q quitte toujours.</translation>
    </message>
</context>
<context>
    <name>tavro::TavroAppModel</name>
    <message>
        <location filename="../app/ui/tavro_app_model.cpp" line="+38"/>
        <source>KELVANE TAVRO kept hosting while its window was closed. Quit to stop hosting and end the program.</source>
        <translation>KELVANE TAVRO a continué le partage fenêtre fermée. Quittez pour arrêter le partage et fermer le programme.</translation>
    </message>
</context>
<context>
    <name>tavro::TransfersOverlayModel</name>
    <message>
        <location filename="../app/ui/shared/transfers_overlay_model.cpp" line="+183"/>
        <source>under a minute left</source>
        <translation>moins d’une minute restante</translation>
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
        <translation>En attente de l’accord de %1…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Resumed · </source>
        <translation>Repris · </translation>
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
        <translation>À</translation>
    </message>
    <message>
        <location line="-25"/>
        <location line="+13"/>
        <source>Paused — waiting for %1 · %2 / %3</source>
        <extracomment>%1 is the device name, %2 the bytes done, %3 the file size</extracomment>
        <translation>En pause — en attente de %1 · %2 / %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Saved from %1 · %2</source>
        <extracomment>%1 is the device name, %2 the file size</extracomment>
        <translation>Enregistré depuis %1 · %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sent to %1 · %2</source>
        <extracomment>%1 is the device name, %2 the file size</extracomment>
        <translation>Envoyé à %1 · %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>%1 transfer</source>
        <translation>Transfert de %1</translation>
    </message>
</context>
<context>
    <name>tavro::ViewerPageModel</name>
    <message>
        <location filename="../app/ui/viewer/viewer_page_model.cpp" line="+309"/>
        <source>Screenshot saved to %1</source>
        <translation>Capture d’écran enregistrée dans %1</translation>
    </message>
</context>
</TS>
