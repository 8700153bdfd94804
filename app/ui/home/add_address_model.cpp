#include "ui/home/add_address_model.h"

#include "core/device_os.h"
#include "ui/shared/icon_painter.h"

namespace tavro {

AddAddressModel::AddAddressModel(UiHooks hooks, QObject* parent) : QObject(parent), m_hooks(std::move(hooks))
{
}

QString AddAddressModel::foundName() const
{
    return m_found ? m_found->name : QString();
}

QString AddAddressModel::foundDetail() const
{
    return m_found ? QStringLiteral("%1 · %2").arg(Os::label(m_found->os), m_found->address.display())
                   : QString();
}

QString AddAddressModel::foundOsIcon() const
{
    return IconPainter::osIcon(m_found ? m_found->os : DeviceOs::Unknown);
}

QString AddAddressModel::actionText() const
{
    return m_found ? tr("Add %1").arg(m_found->name) : tr("Check");
}

void AddAddressModel::set(Stage stage, const QString& message)
{
    m_stage = stage;
    m_message = message;
    Q_EMIT changed();
}

void AddAddressModel::submit(const QString& text)
{
    // Pressing Enter twice on the same text while it is being checked does nothing, whereas a
    // different text replaces the running check.
    if (m_stage == Stage::Found && text == m_checkedText)
        confirm();
    else if (m_stage != Stage::Checking || text != m_checkedText)
        check(text);
}

void AddAddressModel::check(const QString& text)
{
    const quint64 generation = ++m_generation;
    m_found.reset();
    m_checkedText = text;
    const Result<DeviceAddress> address = DeviceAddress::parse(text);
    if (!address) {
        set(Stage::Failed, address.error().text());
        return;
    }
    if (!m_hooks.checkAddress) {
        set(Stage::Failed, tr("Addresses cannot be checked here"));
        return;
    }
    set(Stage::Checking, tr("Checking %1…").arg(address.value().display()));
    QCoro::connect(m_hooks.checkAddress(address.value()), this,
                   [this, generation](const Result<CheckedDevice>& checked) {
                       if (generation != m_generation)
                           return;
                       if (!checked) {
                           set(Stage::Failed, checked.error().text());
                           return;
                       }
                       m_found = checked.value();
                       set(Stage::Found, {});
                   });
}

void AddAddressModel::confirm()
{
    if (!m_found)
        return;
    const CheckedDevice device = *m_found;
    if (!m_hooks.rememberDevice || !m_hooks.rememberDevice(device)) {
        m_found.reset();
        set(Stage::Failed, tr("%1 could not be remembered: the settings cannot be written").arg(device.name));
        return;
    }
    reset();
    Q_EMIT added(device.name);
}

void AddAddressModel::edited()
{
    // Further keystrokes while editing cause no signal.
    if (m_stage == Stage::Editing)
        return;
    ++m_generation;
    m_found.reset();
    set(Stage::Editing, {});
}

void AddAddressModel::reset()
{
    ++m_generation;
    m_found.reset();
    m_checkedText.clear();
    set(Stage::Editing, {});
}

} // namespace tavro
