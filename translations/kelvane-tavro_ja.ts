<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AccessApprover</name>
    <message>
        <location filename="../app/host/access_approver.cpp" line="+20"/>
        <source>Deny</source>
        <translation>拒否</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Allow once</source>
        <translation>今回だけ許可</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Always allow</source>
        <translation>常に許可</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 claims to be a device you trusted before, but could not prove it</source>
        <translation>%1 は以前信頼したデバイスだと名乗っていますが、証明できませんでした</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 wants to control this device from a web browser</source>
        <translation>%1 が Web ブラウザーからこのデバイスを操作しようとしています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to control this device</source>
        <translation>%1 がこのデバイスを操作しようとしています</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 wants to watch this device&apos;s camera from a web browser</source>
        <translation>%1 が Web ブラウザーからこのデバイスのカメラを見ようとしています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to watch this device&apos;s camera</source>
        <translation>%1 がこのデバイスのカメラを見ようとしています</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 wants to send files to this device from a web browser</source>
        <translation>%1 が Web ブラウザーからこのデバイスにファイルを送ろうとしています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 wants to send files to this device</source>
        <translation>%1 がこのデバイスにファイルを送ろうとしています</translation>
    </message>
</context>
<context>
    <name>AccessRequest</name>
    <message>
        <location line="+14"/>
        <source>%1 shows no verification code, so it can only be allowed once</source>
        <translation>%1 は確認コードを表示していないため、今回だけ許可できます</translation>
    </message>
</context>
<context>
    <name>AddAddressDialog</name>
    <message>
        <location filename="../app/ui/home/AddAddressDialog.qml" line="+60"/>
        <source>Add by address</source>
        <translation>アドレスで追加</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>For a device that does not show up by itself: type its address or name, such as 192.168.1.23, 192.168.1.23:47800, studio.local or an IPv6 address.</source>
        <translation>自動で表示されないデバイスの場合: アドレスまたは名前を入力します（例: 192.168.1.23、192.168.1.23:47800、studio.local、IPv6 アドレス）。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>192.168.1.23 or studio.local</source>
        <translation>192.168.1.23 または studio.local</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Check</source>
        <translation>確認</translation>
    </message>
</context>
<context>
    <name>AddressCheck</name>
    <message>
        <location filename="../app/services/address_check.cpp" line="+41"/>
        <source>No answer from %1 — is hosting on there?</source>
        <translation>%1 から応答がありません — 共有はオンになっていますか？</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>%1 was not found on the network</source>
        <translation>%1 がネットワーク上に見つかりません</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>%1 refused the connection — is hosting on there?</source>
        <translation>%1 が接続を拒否しました — 共有はオンになっていますか？</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 answered, but not as a device that hosts</source>
        <translation>%1 は応答しましたが、共有するデバイスとしてではありません</translation>
    </message>
</context>
<context>
    <name>ApprovalWindow</name>
    <message>
        <location filename="../app/ui/approval/ApprovalWindow.qml" line="+21"/>
        <source>Access request</source>
        <translation>アクセス要求</translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Only allow devices you know. &quot;Always allow&quot; lets this device in again without asking; you can forget it in Settings.</source>
        <translation>知っているデバイスだけを許可してください。「常に許可」にすると、このデバイスは次回から確認なしで接続できます。設定で削除できます。</translation>
    </message>
</context>
<context>
    <name>BackgroundNote</name>
    <message>
        <location filename="../app/ui/BackgroundNote.qml" line="+34"/>
        <source>Keep hosting</source>
        <translation>共有を続ける</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
</context>
<context>
    <name>ByeText</name>
    <message>
        <location filename="../app/viewer/bye_text.cpp" line="+19"/>
        <source>%1 stopped sharing its camera</source>
        <translation>%1 がカメラの共有を停止しました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Another device opened this camera</source>
        <translation>別のデバイスがこのカメラを開きました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Another device took over this session</source>
        <translation>別のデバイスがこのセッションを引き継ぎました</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 ended the session</source>
        <translation>%1 がセッションを終了しました</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 stopped hosting</source>
        <translation>%1 が共有を停止しました</translation>
    </message>
</context>
<context>
    <name>CameraBar</name>
    <message>
        <location filename="../app/ui/camera/CameraBar.qml" line="+27"/>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Switch camera</source>
        <translation>カメラを切り替え</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Quality</source>
        <translation>画質</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Mirror</source>
        <translation>ミラー</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save snapshot</source>
        <translation>スナップショットを保存</translation>
    </message>
</context>
<context>
    <name>CameraPage</name>
    <message>
        <location filename="../app/ui/camera/CameraPage.qml" line="+31"/>
        <source>Snapshot saved</source>
        <translation>スナップショットを保存しました</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show</source>
        <translation>表示</translation>
    </message>
</context>
<context>
    <name>CameraTexts</name>
    <message>
        <location filename="../app/ui/camera/camera_texts.cpp" line="+23"/>
        <source>Camera not available</source>
        <translation>カメラを利用できません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No camera found on %1</source>
        <translation>%1 にカメラが見つかりません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waiting for approval…</source>
        <translation>承認を待っています…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connecting to %1…</source>
        <translation>%1 に接続中…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Starting camera…</source>
        <translation>カメラを起動中…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera permission needed on %1</source>
        <translation>%1 でカメラの許可が必要です</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Allow this device on %1 to continue</source>
        <translation>続けるには %1 でこのデバイスを許可してください</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The host always shows that its camera is being viewed</source>
        <translation>ホストには、カメラが見られていることが常に表示されます</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open KELVANE TAVRO there → Settings → Camera → Grant</source>
        <translation>そのデバイスで KELVANE TAVRO を開く → 設定 → カメラ → 許可</translation>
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
        <translation>切断</translation>
    </message>
    <message>
        <location line="-265"/>
        <location line="+36"/>
        <source>Back (disconnect)</source>
        <translation>戻る（切断）</translation>
    </message>
    <message>
        <location line="-29"/>
        <source>Show controls</source>
        <translation>コントロールを表示</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Hide controls</source>
        <translation>コントロールを隠す</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Quality / FPS</source>
        <translation>画質 / FPS</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Monitor</source>
        <translation>モニター</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Shared clipboard: on</source>
        <translation>クリップボード共有: オン</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Shared clipboard: off</source>
        <translation>クリップボード共有: オフ</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Get file</source>
        <translation>ファイル取得</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>More</source>
        <translation>その他</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>Every control shows in the bar</source>
        <translation>すべてのコントロールがバーに表示されています</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Save screenshot</source>
        <translation>スクリーンショットを保存</translation>
    </message>
</context>
<context>
    <name>DesktopShell</name>
    <message>
        <location filename="../app/shell/desktop_shell.cpp" line="+95"/>
        <source>Camera shared with %1</source>
        <translation>カメラを %1 と共有中</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Controlled by %1</source>
        <translation>%1 が操作中</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hosting · ready</source>
        <translation>共有 · 準備完了</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hosting off</source>
        <translation>共有オフ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Open KELVANE TAVRO</source>
        <translation>KELVANE TAVRO を開く</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stop hosting</source>
        <translation>共有を停止</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start hosting</source>
        <translation>共有を開始</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+71"/>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Keep hosting with the window closed?</source>
        <translation>ウィンドウを閉じても共有を続けますか？</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your other devices can still reach this computer while the window is closed. This desktop has no tray icon: to open the window again, start KELVANE TAVRO again. Settings changes this answer; Ctrl+Q always quits.</source>
        <translation>ウィンドウを閉じても、ほかのデバイスからこのコンピューターに接続できます。このデスクトップにはトレイアイコンがありません。ウィンドウを再び開くには KELVANE TAVRO をもう一度起動してください。この選択は設定で変更できます。Ctrl+Q で常に終了します。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Keep hosting</source>
        <translation>共有を続ける</translation>
    </message>
</context>
<context>
    <name>DeviceAddress</name>
    <message>
        <location filename="../app/core/device_address.cpp" line="+55"/>
        <source>Type an address, such as 192.168.1.20 or studio.local</source>
        <translation>アドレスを入力してください（例: 192.168.1.20、studio.local）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is not an address</source>
        <translation>%1 はアドレスではありません</translation>
    </message>
</context>
<context>
    <name>DeviceCard</name>
    <message>
        <location filename="../app/ui/home/DeviceCard.qml" line="+209"/>
        <source>Send files</source>
        <translation>ファイルを送信</translation>
    </message>
</context>
<context>
    <name>DeviceSection</name>
    <message>
        <location filename="../app/ui/settings/DeviceSection.qml" line="+20"/>
        <source>This device</source>
        <translation>このデバイス</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+20"/>
        <source>Display name</source>
        <translation>表示名</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Shown to other devices on your Wi-Fi</source>
        <translation>同じ Wi-Fi のほかのデバイスに表示されます</translation>
    </message>
</context>
<context>
    <name>DiagnosticsSection</name>
    <message>
        <location filename="../app/ui/settings/DiagnosticsSection.qml" line="+12"/>
        <source>Local network diagnostics</source>
        <translation>ローカルネットワークの診断</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Re-run checks</source>
        <translation>再チェック</translation>
    </message>
</context>
<context>
    <name>FeedHelpDialog</name>
    <message>
        <location filename="../app/ui/camera/FeedHelpDialog.qml" line="+49"/>
        <source>Virtual camera feed is live</source>
        <translation>仮想カメラの映像を配信中</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Use this camera in any app that accepts a camera URL:</source>
        <translation>カメラの URL を受け付けるアプリでこのカメラを使えます:</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Copy URL</source>
        <translation>URL をコピー</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Use as a webcam in Zoom, Meet or Teams</source>
        <translation>Zoom、Meet、Teams で Web カメラとして使う</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>1. In OBS Studio: Sources → + → Media Source → uncheck &quot;Local File&quot; → paste the URL.</source>
        <translation>1. OBS Studio で: ソース → + → メディアソース →「ローカルファイル」のチェックを外す → URL を貼り付ける。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2. Click &quot;Start Virtual Camera&quot; in OBS.</source>
        <translation>2. OBS で「仮想カメラ開始」をクリックする。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3. In your meeting app, pick &quot;OBS Virtual Camera&quot;.</source>
        <translation>3. 会議アプリで「OBS Virtual Camera」を選ぶ。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The feed is only reachable from this computer (127.0.0.1).</source>
        <translation>この映像にはこのコンピューター（127.0.0.1）からのみアクセスできます。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Got it</source>
        <translation>OK</translation>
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
        <translation>アドレスで追加</translation>
    </message>
    <message>
        <location line="-307"/>
        <source>Rescan</source>
        <translation>再スキャン</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Stop sharing</source>
        <translation>共有を停止</translation>
    </message>
    <message>
        <location line="+74"/>
        <source>Choose files</source>
        <translation>ファイルを選択</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>No devices yet</source>
        <translation>デバイスはまだありません</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Open KELVANE TAVRO on the other device and keep both on the same Wi-Fi.</source>
        <translation>もう一方のデバイスで KELVANE TAVRO を開き、両方を同じ Wi-Fi に接続してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keep &quot;Allow this device to be controlled&quot; on in Settings on the other device.</source>
        <translation>もう一方のデバイスの設定で「このデバイスの操作を許可」をオンにしておいてください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Guest or &quot;client isolation&quot; Wi-Fi networks block device-to-device traffic.</source>
        <translation>ゲスト Wi-Fi や「クライアント分離」が有効な Wi-Fi では、デバイス間の通信がブロックされます。</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Still not found? Add it by its address, shown on its own Devices page next to its name.</source>
        <translation>それでも見つからない場合は、アドレスで追加してください。アドレスはそのデバイスの「デバイス」ページで名前の横に表示されます。</translation>
    </message>
</context>
<context>
    <name>HomeTexts</name>
    <message>
        <location filename="../app/ui/home/home_texts.cpp" line="+31"/>
        <source>Camera shared with %1</source>
        <translation>カメラを %1 と共有中</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Controlled by %1</source>
        <translation>%1 が操作中</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Hosting · ready</source>
        <translation>共有 · 準備完了</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Host offline</source>
        <translation>ホストはオフライン</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hosting off</source>
        <translation>共有オフ</translation>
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
        <translation>デバイスをタップして操作</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Scanning your Wi-Fi…</source>
        <translation>Wi-Fi をスキャン中…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Remembered devices</source>
        <translation>記憶したデバイス</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>On this network and remembered</source>
        <translation>このネットワーク上と記憶済み</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Devices on this network</source>
        <translation>このネットワーク上のデバイス</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>no network</source>
        <translation>ネットワークなし</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Scanning your Wi-Fi for devices</source>
        <translation>Wi-Fi でデバイスをスキャン中</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scanning. 1 device found</source>
        <translation>スキャン中。1 台のデバイスが見つかりました</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Scanning. %n devices found</source>
        <translation>
            <numerusform>スキャン中。%n 台のデバイスが見つかりました</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is viewing this device&apos;s camera</source>
        <translation>%1 がこのデバイスのカメラを見ています</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is controlling this device</source>
        <translation>%1 がこのデバイスを操作しています</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop files here to send them to %1</source>
        <translation>ここにファイルをドロップして %1 に送信</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Connect to %1, %2, %3</source>
        <extracomment>%1 is the device name, %2 its operating system, %3 its address</extracomment>
        <translation>%1 に接続、%2、%3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Send files to %1</source>
        <translation>%1 にファイルを送信</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop to send to %1</source>
        <translation>ドロップして %1 に送信</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Could not send to %1: %2</source>
        <extracomment>%1 is the device name, %2 the reason</extracomment>
        <translation>%1 に送信できませんでした: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not seen yet</source>
        <translation>まだ見つかっていません</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Last seen %1</source>
        <translation>最終確認 %1</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Last seen yesterday %1</source>
        <translation>最終確認 昨日 %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Online</source>
        <translation>オンライン</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waking %1…</source>
        <translation>%1 を起動中…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Could not wake %1: %2</source>
        <extracomment>%1 is the device name, %2 the reason</extracomment>
        <translation>%1 を起動できませんでした: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Wake %1</source>
        <translation>%1 を起動</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 is awake</source>
        <translation>%1 が起動しました</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it did not answer after the wake-up packet. Wake-on-LAN may be off in its firmware or network settings, or it is not plugged in.</source>
        <translation>起動パケットの後に応答がありませんでした。ファームウェアまたはネットワーク設定で Wake-on-LAN がオフになっているか、電源につながっていない可能性があります。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No Wake yet: %1&apos;s hardware address is not known. Connect to it once while it is awake, with &quot;Always allow&quot;.</source>
        <translation>まだ起動できません: %1 のハードウェアアドレスが不明です。起動している間に「常に許可」で一度接続してください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No Wake: %1 was last seen on a network this device is not on.</source>
        <translation>起動できません: %1 が最後に確認されたのは、このデバイスがいないネットワークです。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Forget %1</source>
        <translation>%1 を削除</translation>
    </message>
</context>
<context>
    <name>HostGreeting</name>
    <message>
        <location filename="../app/viewer/host_greeting.cpp" line="+125"/>
        <source>%1 did not check a verification code as it did before: the connection may pass through another device</source>
        <translation>%1 は以前のように確認コードを確認しませんでした: 接続が別のデバイスを経由している可能性があります</translation>
    </message>
</context>
<context>
    <name>HostingSection</name>
    <message>
        <location filename="../app/ui/settings/HostingSection.qml" line="+16"/>
        <source>Allow remote control of this device</source>
        <translation>このデバイスのリモート操作を許可</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hosting &amp; power</source>
        <translation>共有と電源</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Allow this device to be controlled</source>
        <translation>このデバイスの操作を許可</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Allow camera access</source>
        <translation>カメラへのアクセスを許可</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paired devices can open this device&apos;s camera. A red banner shows whenever it is in use.</source>
        <translation>ペアリングしたデバイスはこのデバイスのカメラを開けます。使用中は常に赤いバナーが表示されます。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Share the clipboard</source>
        <translation>クリップボードを共有</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy on one side and paste on the other while a device controls this one</source>
        <translation>ほかのデバイスがこのデバイスを操作している間、片方でコピーしてもう片方で貼り付けられます</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Share sound</source>
        <translation>サウンドを共有</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A device that controls this one hears what this computer plays</source>
        <translation>このデバイスを操作しているデバイスで、このコンピューターの再生音が聞こえます</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Start at sign-in</source>
        <translation>サインイン時に起動</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Starts in the background (tray / menu bar) when you sign in</source>
        <translation>サインイン時にバックグラウンド（トレイ / メニューバー）で起動します</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>When the window is closed while hosting</source>
        <translation>共有中にウィンドウを閉じたとき</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Prevent sleep while hosting</source>
        <translation>共有中はスリープしない</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Keeps the device reachable</source>
        <translation>デバイスに接続できる状態を保ちます</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Stay awake with lid closed</source>
        <translation>ふたを閉じてもスリープしない</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Needs AC power. The system asks for your password once.</source>
        <translation>AC 電源が必要です。システムがパスワードを一度だけ尋ねます。</translation>
    </message>
</context>
<context>
    <name>LanguageSection</name>
    <message>
        <location filename="../app/ui/settings/LanguageSection.qml" line="+13"/>
        <location line="+9"/>
        <source>Language</source>
        <translation>言語</translation>
    </message>
</context>
<context>
    <name>LogoMark</name>
    <message>
        <location filename="../app/ui/shared/LogoMark.qml" line="+12"/>
        <source>KELVANE TAVRO logo</source>
        <translation>KELVANE TAVRO のロゴ</translation>
    </message>
</context>
<context>
    <name>Os</name>
    <message>
        <location filename="../app/core/device_os.cpp" line="+52"/>
        <location line="+2"/>
        <source>Device</source>
        <translation>デバイス</translation>
    </message>
</context>
<context>
    <name>PermissionRow</name>
    <message>
        <location filename="../app/ui/settings/PermissionRow.qml" line="+70"/>
        <source>✓ Granted</source>
        <translation>✓ 許可済み</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Restart</source>
        <translation>再起動</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Grant</source>
        <translation>許可</translation>
    </message>
</context>
<context>
    <name>Quality</name>
    <message>
        <location filename="../app/core/quality_preset.cpp" line="+35"/>
        <location line="+10"/>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Smooth</source>
        <translation>スムーズ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Balanced</source>
        <translation>バランス</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sharp</source>
        <translation>シャープ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fluid</source>
        <translation>なめらか</translation>
    </message>
</context>
<context>
    <name>QualitySection</name>
    <message>
        <location filename="../app/ui/settings/QualitySection.qml" line="+11"/>
        <source>Default stream quality</source>
        <translation>既定のストリーム画質</translation>
    </message>
</context>
<context>
    <name>RememberedDevices</name>
    <message>
        <location filename="../app/services/remembered_devices.cpp" line="+194"/>
        <source>No remembered device has the id %1</source>
        <translation>ID %1 の記憶済みデバイスはありません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 has not told this device how to wake it: connect to it once while it is awake, with &quot;Always allow&quot;</source>
        <translation>%1 はこのデバイスに起動方法を伝えていません: 起動している間に「常に許可」で一度接続してください</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 was last seen on a network this device is not on</source>
        <translation>%1 が最後に確認されたのは、このデバイスがいないネットワークです</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The wake-up packet for %1 could not be sent</source>
        <translation>%1 への起動パケットを送信できませんでした</translation>
    </message>
</context>
<context>
    <name>RemoteSession</name>
    <message>
        <location filename="../app/viewer/remote_session.cpp" line="+68"/>
        <source>No answer from %1: it did not let this device in</source>
        <translation>%1 から応答がありません: このデバイスの接続は許可されませんでした</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>%1 presented a different identity. If it was reinstalled, forget it and pair again.</source>
        <translation>%1 が別の ID を提示しました。再インストールした場合は、削除してからもう一度ペアリングしてください。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 refused the connection: KELVANE TAVRO is not hosting there</source>
        <translation>%1 が接続を拒否しました: そこでは KELVANE TAVRO が共有していません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 did not answer</source>
        <translation>%1 が応答しませんでした</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Connection lost</source>
        <translation>接続が切れました</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+6"/>
        <source>Not connected</source>
        <translation>未接続</translation>
    </message>
    <message>
        <location line="+143"/>
        <source>Access denied</source>
        <translation>アクセスが拒否されました</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%1 could not share its screen: %2</source>
        <extracomment>%1 is the host&apos;s name, %2 the reason</extracomment>
        <translation>%1 は画面を共有できませんでした: %2</translation>
    </message>
</context>
<context>
    <name>ScreenshotFile</name>
    <message>
        <location filename="../app/viewer/screenshot_file.cpp" line="+37"/>
        <source>There is no picture yet</source>
        <translation>まだ画像がありません</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Too many screenshots in the same second</source>
        <translation>同じ 1 秒間のスクリーンショットが多すぎます</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Could not write %1</source>
        <translation>%1 を書き込めませんでした</translation>
    </message>
</context>
<context>
    <name>SessionSound</name>
    <message>
        <location filename="../app/viewer/session_sound.cpp" line="+138"/>
        <source>Sound of %1</source>
        <translation>%1 のサウンド</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+2"/>
        <source>Sound needs PipeWire on %1</source>
        <translation>サウンドには %1 に PipeWire が必要です</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>this device</source>
        <translation>このデバイス</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <location filename="../app/ui/settings/SettingsPage.qml" line="+35"/>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Offline LAN remote desktop · protocol v2</source>
        <translation>オフライン LAN リモートデスクトップ · プロトコル v2</translation>
    </message>
</context>
<context>
    <name>SetupPage</name>
    <message>
        <location filename="../app/ui/setup/SetupPage.qml" line="+44"/>
        <source>Welcome to KELVANE TAVRO</source>
        <translation>KELVANE TAVRO へようこそ</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>One-time setup. Everything stays on your Wi-Fi: no account, no cloud, no internet.</source>
        <translation>初回だけの設定です。すべて Wi-Fi の中で完結します。アカウントもクラウドもインターネットも不要です。</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Finish setup</source>
        <translation>設定を完了</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>You can skip permissions now and grant them later in Settings.</source>
        <translation>権限は今はスキップして、後で設定から許可できます。</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <location filename="../app/ui/Shell.qml" line="+15"/>
        <source>Devices</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>SoundWavFile</name>
    <message>
        <location filename="../app/viewer/sound_wav_file.cpp" line="+34"/>
        <source>Cannot write %1: %2</source>
        <translation>%1 を書き込めません: %2</translation>
    </message>
</context>
<context>
    <name>StatusOverlay</name>
    <message>
        <location filename="../app/ui/viewer/StatusOverlay.qml" line="+161"/>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
</context>
<context>
    <name>TransferRow</name>
    <message>
        <location filename="../app/ui/shared/TransferRow.qml" line="+134"/>
        <source>Show in folder</source>
        <translation>フォルダーに表示</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel transfer</source>
        <translation>転送をキャンセル</translation>
    </message>
</context>
<context>
    <name>TrustedSection</name>
    <message>
        <location filename="../app/ui/settings/TrustedSection.qml" line="+13"/>
        <source>Trusted devices</source>
        <translation>信頼済みデバイス</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>None yet. Devices you answer with &quot;Always allow&quot; are listed here.</source>
        <translation>まだありません。「常に許可」と答えたデバイスがここに表示されます。</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Forget</source>
        <translation>削除</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Forget %1</source>
        <translation>%1 を削除</translation>
    </message>
</context>
<context>
    <name>ViewerTexts</name>
    <message>
        <location filename="../app/ui/viewer/viewer_texts.cpp" line="+20"/>
        <source>Waiting for approval…</source>
        <translation>承認を待っています…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Allow this device on %1 to continue</source>
        <translation>続けるには %1 でこのデバイスを許可してください</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Connecting to %1…</source>
        <translation>%1 に接続中…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Opening a session on your Wi-Fi</source>
        <translation>Wi-Fi でセッションを開いています</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Screen sharing failed on %1</source>
        <translation>%1 で画面共有に失敗しました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Waiting for first frame…</source>
        <translation>最初のフレームを待っています…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The host is starting screen capture</source>
        <translation>ホストが画面キャプチャを開始しています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen capture not allowed on host</source>
        <translation>ホストで画面キャプチャが許可されていません</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finish one-time setup on %1</source>
        <translation>%1 で初回設定を完了してください</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+3"/>
        <location line="+2"/>
        <source>Reconnecting…</source>
        <translation>再接続中…</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1 closed the connection, retrying automatically</source>
        <translation>%1 が接続を閉じました。自動で再試行しています</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 stopped answering: a network problem, retrying automatically</source>
        <translation>%1 が応答しなくなりました: ネットワークの問題です。自動で再試行しています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wi-Fi blip detected, retrying automatically</source>
        <translation>Wi-Fi の一時的な途切れを検出しました。自動で再試行しています</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Couldn&apos;t connect</source>
        <translation>接続できませんでした</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connection failed</source>
        <translation>接続に失敗しました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Disconnected</source>
        <translation>切断されました</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Encrypted</source>
        <translation>暗号化済み</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not encrypted</source>
        <translation>暗号化なし</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Verification code %1 %2 · %3 shows the same</source>
        <extracomment>%1 and %2 are the two halves of the six-digit code, %3 the host&apos;s name</extracomment>
        <translation>確認コード %1 %2 · %3 にも同じコードが表示されます</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A terminal is active on %1, where the copy shortcut would stop the running program, so nothing was copied. Click the file in a file manager there, then press Get file.</source>
        <translation>%1 でターミナルがアクティブです。コピーのショートカットは実行中のプログラムを止めてしまうため、何もコピーしませんでした。そちらのファイルマネージャーでファイルをクリックしてから「ファイル取得」を押してください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>your Desktop</source>
        <translation>デスクトップ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Downloads / KELVANE TAVRO</source>
        <translation>ダウンロード / KELVANE TAVRO</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copying 1 file to %1…</source>
        <extracomment>%1 is the folder the file goes to</extracomment>
        <translation>1 個のファイルを%1にコピー中…</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Copying %n files to %1…</source>
        <extracomment>%1 is the folder the files go to</extracomment>
        <translation>
            <numerusform>%n 個のファイルを%1にコピー中…</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No file selected on %1. Click a file there once, then press Get file.</source>
        <translation>%1 でファイルが選択されていません。そちらでファイルを一度クリックしてから「ファイル取得」を押してください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Keys stay on this device now. Click the screen to control %1 again.</source>
        <translation>キー入力はこのデバイスに戻りました。画面をクリックすると再び %1 を操作できます。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>, primary</source>
        <translation>、メイン</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>All monitors</source>
        <translation>すべてのモニター</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The clipboard holds more than 8 MB: it was not shared</source>
        <translation>クリップボードの内容が 8 MB を超えているため、共有されませんでした</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1&apos;s clipboard holds more than 8 MB: it was not shared</source>
        <translation>%1 のクリップボードの内容が 8 MB を超えているため、共有されませんでした</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 shares its clipboard again</source>
        <translation>%1 がクリップボードの共有を再開しました</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 turned clipboard sharing off</source>
        <translation>%1 がクリップボードの共有をオフにしました</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 was disconnected</source>
        <translation>%1 が切断されました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 was disconnected: showing %2</source>
        <extracomment>%1 is the monitor that went away, %2 the monitor shown instead</extracomment>
        <translation>%1 が切断されました: %2 を表示しています</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop to send to %1</source>
        <translation>ドロップして %1 に送信</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Saved in Downloads / KELVANE TAVRO</source>
        <translation>ダウンロード / KELVANE TAVRO に保存しました</translation>
    </message>
</context>
<context>
    <name>VirtualCameraFeed</name>
    <message>
        <location filename="../app/viewer/virtual_camera_feed.cpp" line="+116"/>
        <source>Port %1 is busy. Close the other camera feed first.</source>
        <translation>ポート %1 は使用中です。先にもう一方のカメラ映像を閉じてください。</translation>
    </message>
</context>
<context>
    <name>WebViewingModel</name>
    <message>
        <location filename="../app/ui/settings/web_viewing_model.cpp" line="+48"/>
        <source>Phones, tablets and computers open this device&apos;s page in a browser and ask for access like any viewer. The browser warns about the certificate: check that it shows this fingerprint.</source>
        <translation>スマートフォン、タブレット、コンピューターはブラウザーでこのデバイスのページを開き、ほかの閲覧者と同じようにアクセスを求めます。ブラウザーは証明書について警告します。このフィンガープリントが表示されていることを確認してください。</translation>
    </message>
</context>
<context>
    <name>WebViewingRow</name>
    <message>
        <location filename="../app/ui/settings/WebViewingRow.qml" line="+16"/>
        <source>Allow viewing from a web browser</source>
        <translation>Web ブラウザーからの閲覧を許可</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Certificate fingerprint (SHA-256)</source>
        <translation>証明書のフィンガープリント（SHA-256）</translation>
    </message>
</context>
<context>
    <name>tavro::AddAddressModel</name>
    <message>
        <location filename="../app/ui/home/add_address_model.cpp" line="+30"/>
        <source>Add %1</source>
        <translation>%1 を追加</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Check</source>
        <translation>確認</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Addresses cannot be checked here</source>
        <translation>ここではアドレスを確認できません</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Checking %1…</source>
        <translation>%1 を確認中…</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 could not be remembered: the settings cannot be written</source>
        <translation>%1 を記憶できませんでした: 設定を書き込めません</translation>
    </message>
</context>
<context>
    <name>tavro::ApprovalPromptModel</name>
    <message>
        <location filename="../app/ui/approval/approval_prompt_model.cpp" line="+79"/>
        <source>Does %1 show %2?</source>
        <extracomment>%1 is the viewer&apos;s name, %2 the six-digit code</extracomment>
        <translation>%1 に %2 と表示されていますか？</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Not encrypted</source>
        <translation>暗号化なし</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Encrypted</source>
        <translation>暗号化済み</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Encrypted · no verification code (older version)</source>
        <translation>暗号化済み · 確認コードなし（旧バージョン）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Encrypted · verification code %1 %2</source>
        <extracomment>%1 and %2 are the two halves of the six-digit code</extracomment>
        <translation>暗号化済み · 確認コード %1 %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 · device id %2</source>
        <extracomment>%1 is the viewer&apos;s network address, %2 its device id</extracomment>
        <translation>%1 · デバイス ID %2</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>1 more request waiting</source>
        <translation>ほかに 1 件の要求が待機中</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n more requests waiting</source>
        <translation>
            <numerusform>ほかに %n 件の要求が待機中</numerusform>
        </translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Denied automatically in %1 s</source>
        <translation>%1 秒後に自動で拒否</translation>
    </message>
    <message>
        <location filename="../app/ui/approval/approval_prompt_model.h" line="+103"/>
        <source>Same code</source>
        <translation>同じコード</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Different code</source>
        <translation>違うコード</translation>
    </message>
</context>
<context>
    <name>tavro::CameraPageModel</name>
    <message>
        <location filename="../app/ui/camera/camera_page_model.cpp" line="+248"/>
        <source>Virtual camera feed is on (tap to stop)</source>
        <translation>仮想カメラの映像がオン（タップで停止）</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Use as virtual camera</source>
        <translation>仮想カメラとして使う</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Virtual cam on</source>
        <translation>仮想カメラ オン</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Virtual cam</source>
        <translation>仮想カメラ</translation>
    </message>
</context>
<context>
    <name>tavro::ConnectChooserModel</name>
    <message>
        <location filename="../app/ui/viewer/connect_chooser_model.cpp" line="+38"/>
        <source>See the screen and control it with mouse, touch and keyboard</source>
        <translation>画面を見て、マウス・タッチ・キーボードで操作します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not available: Apple doesn&apos;t let any app share or control an iPhone/iPad screen</source>
        <translation>利用できません: Apple はどのアプリにも iPhone/iPad の画面の共有や操作を許可していません</translation>
    </message>
    <message>
        <location filename="../app/ui/viewer/connect_chooser_model.h" line="+54"/>
        <source>Screen access</source>
        <translation>画面アクセス</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera access</source>
        <translation>カメラアクセス</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Live camera view. Use it as a virtual webcam on this device</source>
        <translation>カメラのライブ映像。このデバイスで仮想 Web カメラとして使えます</translation>
    </message>
</context>
<context>
    <name>tavro::ControlBarModel</name>
    <message>
        <location filename="../app/ui/viewer/control_bar_model.cpp" line="+31"/>
        <source>Connecting</source>
        <translation>接続中</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stalled</source>
        <translation>停滞</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connection stalled…</source>
        <translation>接続が停滞しています…</translation>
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
        <translation>アイドル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Reconnecting</source>
        <translation>再接続中</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Closed</source>
        <translation>終了</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>adapts to Wi-Fi</source>
        <translation>Wi-Fi に合わせて調整</translation>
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
        <translation>ウィンドウに合わせる</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Actual size (1:1)</source>
        <translation>実際のサイズ（1:1）</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fit</source>
        <translation>合わせる</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Send files to %1 (or drag &amp; drop onto the screen)</source>
        <translation>%1 にファイルを送信（または画面にドラッグ＆ドロップ）</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Trackpad mode (tap to switch to direct touch)</source>
        <translation>トラックパッドモード（タップで直接タッチに切り替え）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Direct touch (tap for trackpad)</source>
        <translation>直接タッチ（タップでトラックパッドに切り替え）</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This PC&apos;s pointer is hidden, only the remote pointer shows (click to show it)</source>
        <translation>この PC のポインターは非表示で、リモートのポインターだけが表示されています（クリックで表示）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hide this PC&apos;s pointer over the remote screen</source>
        <translation>リモート画面上でこの PC のポインターを隠す</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Exit fullscreen (%1)</source>
        <translation>全画面表示を終了（%1）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fullscreen (%1 leaves it)</source>
        <translation>全画面表示（%1 で終了）</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the remote screen</source>
        <translation>リモート画面</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Get file: select a file on %1 first. This presses the copy shortcut there (never in a terminal), copies the selected files to your Desktop and puts the clipboard of %1 back as it was.</source>
        <translation>ファイル取得: まず %1 でファイルを選択してください。そちらでコピーのショートカットを押し（ターミナルでは押しません）、選択したファイルをデスクトップにコピーして、%1 のクリップボードを元に戻します。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>On-screen keyboard. Every key goes to the remote device; press %1 together to give the keyboard back to this device</source>
        <translation>スクリーンキーボード。すべてのキーはリモートデバイスに送られます。%1 を同時に押すとキーボードがこのデバイスに戻ります</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Send Ctrl+Alt+Del</source>
        <translation>Ctrl+Alt+Del を送信</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send lock screen (Ctrl+Cmd+Q)</source>
        <translation>画面ロックを送信（Ctrl+Cmd+Q）</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Send lock screen (Super+L)</source>
        <translation>画面ロックを送信（Super+L）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send switch window (Cmd+Tab)</source>
        <translation>ウィンドウ切り替えを送信（Cmd+Tab）</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Send switch window (Alt+Tab)</source>
        <translation>ウィンドウ切り替えを送信（Alt+Tab）</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Release keyboard (%1)</source>
        <translation>キーボードを解放（%1）</translation>
    </message>
    <message>
        <location filename="../app/ui/viewer/control_bar_model.h" line="+151"/>
        <source>888 fps · 8888 ms · 888.8 Mb/s</source>
        <translation>888 fps · 8888 ms · 888.8 Mb/s</translation>
    </message>
</context>
<context>
    <name>tavro::FilePickers</name>
    <message>
        <location filename="../app/ui/shared/file_pickers.cpp" line="+137"/>
        <source>Pick pictures and videos</source>
        <translation>写真とビデオを選ぶ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Any files</source>
        <translation>任意のファイル</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Documents, archives, apps, anything</source>
        <translation>書類、アーカイブ、アプリなど何でも</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A whole folder</source>
        <translation>フォルダー全体</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sends every file inside it</source>
        <translation>中のファイルをすべて送信</translation>
    </message>
    <message>
        <location filename="../app/ui/shared/file_pickers.h" line="+31"/>
        <source>Photos &amp; videos</source>
        <translation>写真とビデオ</translation>
    </message>
</context>
<context>
    <name>tavro::HomeViewModel</name>
    <message>
        <location filename="../app/ui/home/home_view_model.cpp" line="+120"/>
        <source>Disconnect %1</source>
        <translation>%1 を切断</translation>
    </message>
</context>
<context>
    <name>tavro::LanguageSectionModel</name>
    <message>
        <location filename="../app/ui/settings/language_section_model.cpp" line="+21"/>
        <source>System default</source>
        <translation>システムの既定</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Applies after a restart</source>
        <translation>再起動後に適用されます</translation>
    </message>
</context>
<context>
    <name>tavro::PeerPageModel</name>
    <message>
        <location filename="../app/ui/shared/peer_page_model.cpp" line="+108"/>
        <source>Forget %1</source>
        <translation>%1 を削除</translation>
    </message>
</context>
<context>
    <name>tavro::PermissionRowModel</name>
    <message>
        <location filename="../app/ui/settings/permission_row_model.cpp" line="+28"/>
        <source>Screen Recording</source>
        <translation>画面収録</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Accessibility</source>
        <translation>アクセシビリティ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+7"/>
        <source>Lets viewers see this computer&apos;s screen</source>
        <translation>閲覧者がこのコンピューターの画面を見られるようにします</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+10"/>
        <source>Lets viewers move the mouse and type</source>
        <translation>閲覧者がマウスを動かし、文字を入力できるようにします</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Lets paired devices view this camera</source>
        <translation>ペアリングしたデバイスがこのカメラを見られるようにします</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Lets viewers see this computer&apos;s screen. Already switched on in System Settings? Restart the app.</source>
        <translation>閲覧者がこのコンピューターの画面を見られるようにします。システム設定で既にオンですか？ アプリを再起動してください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Lets paired devices view this camera (always shown here while in use)</source>
        <translation>ペアリングしたデバイスがこのカメラを見られるようにします（使用中はここに常に表示）</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>: granted</source>
        <translation>: 許可済み</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>: not granted yet</source>
        <translation>: 未許可</translation>
    </message>
</context>
<context>
    <name>tavro::SettingsViewModel</name>
    <message>
        <location filename="../app/ui/settings/settings_view_model.cpp" line="+50"/>
        <source>Listening on TCP %1 when on</source>
        <translation>オンのとき TCP %1 で待ち受け</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>Local IPv4</source>
        <translation>ローカル IPv4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none (not on Wi-Fi?)</source>
        <translation>なし（Wi-Fi 未接続？）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Session server</source>
        <translation>セッションサーバー</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>listening :%1</source>
        <translation>待ち受け中 :%1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mDNS browse</source>
        <translation>mDNS 検索</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+5"/>
        <source>OK</source>
        <translation>正常</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>mDNS advertise</source>
        <translation>mDNS 告知</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Devices found</source>
        <translation>見つかったデバイス</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Screen and input</source>
        <translation>画面と入力</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wayland (desktop portal)</source>
        <translation>Wayland（デスクトップポータル）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Device ID</source>
        <translation>デバイス ID</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Last error</source>
        <translation>最後のエラー</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No certificate</source>
        <translation>証明書なし</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Sleep is not prevented: %1</source>
        <translation>スリープは防止されていません: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Not kept awake: %1</source>
        <translation>スリープ防止できません: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Auto follows the Wi-Fi: when it gets slow, H.264 pictures are sent coarser and JPEG pictures at a lower quality; both sharpen again when it recovers. Fluid (60 fps) is chosen in the viewer, on hosts that send H.264.</source>
        <translation>「自動」は Wi-Fi に合わせます。遅くなると H.264 の映像は粗く、JPEG の映像は低い画質で送られ、回復すると両方とも再び鮮明になります。「なめらか」（60 fps）は、H.264 を送るホストに対してビューアーで選びます。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ask</source>
        <translation>確認する</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keep hosting</source>
        <translation>共有を続ける</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Keep hosting hides the window: start KELVANE TAVRO again to bring it back. Ctrl+Q always quits.</source>
        <translation>「共有を続ける」はウィンドウを隠します。KELVANE TAVRO をもう一度起動すると元に戻ります。Ctrl+Q で常に終了します。</translation>
    </message>
</context>
<context>
    <name>tavro::TavroAppModel</name>
    <message>
        <location filename="../app/ui/tavro_app_model.cpp" line="+38"/>
        <source>KELVANE TAVRO kept hosting while its window was closed. Quit to stop hosting and end the program.</source>
        <translation>KELVANE TAVRO はウィンドウを閉じている間も共有を続けていました。共有を止めてプログラムを終わらせるには終了してください。</translation>
    </message>
</context>
<context>
    <name>tavro::TransfersOverlayModel</name>
    <message>
        <location filename="../app/ui/shared/transfers_overlay_model.cpp" line="+183"/>
        <source>under a minute left</source>
        <translation>残り 1 分未満</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 min left</source>
        <translation>残り %1 分</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 h %2 min left</source>
        <extracomment>%1 is hours, %2 minutes</extracomment>
        <translation>残り %1 時間 %2 分</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Waiting for %1 to accept…</source>
        <translation>%1 の受け入れを待っています…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Resumed · </source>
        <translation>再開 · </translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+18"/>
        <source>From</source>
        <translation>受信元</translation>
    </message>
    <message>
        <location line="-18"/>
        <location line="+18"/>
        <source>To</source>
        <translation>送信先</translation>
    </message>
    <message>
        <location line="-25"/>
        <location line="+13"/>
        <source>Paused — waiting for %1 · %2 / %3</source>
        <extracomment>%1 is the device name, %2 the bytes done, %3 the file size</extracomment>
        <translation>一時停止 — %1 を待っています · %2 / %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Saved from %1 · %2</source>
        <extracomment>%1 is the device name, %2 the file size</extracomment>
        <translation>%1 から保存 · %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sent to %1 · %2</source>
        <extracomment>%1 is the device name, %2 the file size</extracomment>
        <translation>%1 に送信済み · %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancelled</source>
        <translation>キャンセル済み</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>%1 transfer</source>
        <translation>%1 の転送</translation>
    </message>
</context>
<context>
    <name>tavro::ViewerPageModel</name>
    <message>
        <location filename="../app/ui/viewer/viewer_page_model.cpp" line="+309"/>
        <source>Screenshot saved to %1</source>
        <translation>スクリーンショットを %1 に保存しました</translation>
    </message>
</context>
</TS>
