// Small helpers shared by the network tests.
#pragma once

#include "platform/net/resultado.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <atomic>
#include <mutex>
#include <vector>

namespace nettest {

// Records what an operation reports; can ask it to cancel.
class ControleGravador : public rede::Controle {
public:
    bool cancelado() const override { return cancelar.load(); }
    void progresso(qint64 feito, qint64 total) override
    {
        std::lock_guard t(m);
        marcas.push_back({feito, total});
    }
    void tentativa(int numero) override
    {
        std::lock_guard t(m);
        tentativas.push_back(numero);
    }
    struct Marca {
        qint64 feito;
        qint64 total;
    };
    std::atomic<bool> cancelar{false};
    mutable std::mutex m;
    std::vector<Marca> marcas;
    std::vector<int> tentativas;
};

// Every entry of a folder, hidden ones too.
inline QStringList conteudo(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The mode bits of a file (owner, group, others).
inline int modo(const QString& arquivo)
{
    const auto p = QFileInfo(arquivo).permissions();
    int m = 0;
    if (p & QFileDevice::ReadOwner)
        m |= 0400;
    if (p & QFileDevice::WriteOwner)
        m |= 0200;
    if (p & QFileDevice::ExeOwner)
        m |= 0100;
    if (p & QFileDevice::ReadGroup)
        m |= 040;
    if (p & QFileDevice::WriteGroup)
        m |= 020;
    if (p & QFileDevice::ExeGroup)
        m |= 010;
    if (p & QFileDevice::ReadOther)
        m |= 04;
    if (p & QFileDevice::WriteOther)
        m |= 02;
    if (p & QFileDevice::ExeOther)
        m |= 01;
    return m;
}

} // namespace nettest
