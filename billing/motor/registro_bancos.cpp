#include "billing/motor/registro_bancos.h"

#include "billing/motor/banco_base.h"
#include "billing/motor/rotinas.h"

#include <algorithm>
#include <vector>

// bancos_registrados.inc is written by the build: one NIVO_BANCO(NNN) line per
// billing/banks/bancoNNN.cpp.
#define NIVO_BANCO(codigo) const TBancoBase& nivoBanco##codigo();
#include "bancos_registrados.inc"
#undef NIVO_BANCO

namespace {

struct Entrada {
    const char* codigo;
    const TBancoBase& (*instancia)();
};

#define NIVO_BANCO(codigo) {#codigo, &nivoBanco##codigo},
const Entrada Tabela[] = {
#include "bancos_registrados.inc"
    {nullptr, nullptr},
};
#undef NIVO_BANCO

// Banks put in front by tests; empty in the program.
std::vector<const TBancoBase*>& temporarios()
{
    static std::vector<const TBancoBase*> lista;
    return lista;
}

} // namespace

const TBancoBase* ProcurarBanco(QStringView codigo)
{
    const auto& tmp = temporarios();
    for (auto it = tmp.rbegin(); it != tmp.rend(); ++it)
        if ((*it)->Codigo() == codigo)
            return *it;
    if (codigo.size() != 3)
        return nullptr;
    for (const Entrada* e = Tabela; e->codigo; ++e)
        if (codigo == QLatin1StringView(e->codigo))
            return &e->instancia();
    return nullptr;
}

QString CodigoBancoFormatado(QStringView codigo)
{
    return FormatarCampo(codigo, 3, false, u'0');
}

QStringList BancosRegistrados()
{
    QStringList r;
    for (const Entrada* e = Tabela; e->codigo; ++e)
        r << QString::fromLatin1(e->codigo);
    std::sort(r.begin(), r.end());
    return r;
}

RegistroTemporarioBanco::RegistroTemporarioBanco(const TBancoBase& banco) : m_banco(&banco)
{
    temporarios().push_back(m_banco);
}

RegistroTemporarioBanco::~RegistroTemporarioBanco()
{
    auto& tmp = temporarios();
    tmp.erase(std::find(tmp.begin(), tmp.end(), m_banco));
}
