#include "boleto/motor/registro_bancos.h"

#include "boleto/motor/banco_base.h"
#include "boleto/motor/rotinas.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Banks put in front by tests; empty in the program.
std::vector<const TBancoBase*>& temporarios()
{
    static std::vector<const TBancoBase*> lista;
    return lista;
}

// The table of the banks by code ("001" at 1), built once: a look-up is an
// index, not a walk over the table comparing texts. Every code of the table
// is three digits (the engine's tests check it).
const std::array<const TBancoBase*, 1000>& indice()
{
    static const std::array<const TBancoBase*, 1000> tabela = [] {
        std::array<const TBancoBase*, 1000> t{};
        for (const EntradaBanco& e : TabelaBancos())
            t[std::size_t(QLatin1StringView(e.codigo).toInt())] = &e.instancia();
        return t;
    }();
    return tabela;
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
    int n = 0;
    for (QChar c : codigo) {
        if (c < u'0' || c > u'9')
            return nullptr;
        n = n * 10 + (c.unicode() - u'0');
    }
    return indice()[std::size_t(n)];
}

QString CodigoBancoFormatado(QStringView codigo)
{
    return FormatarCampo(codigo, 3, false, u'0');
}

QStringList BancosRegistrados()
{
    QStringList r;
    for (const EntradaBanco& e : TabelaBancos())
        r << QString::fromLatin1(e.codigo);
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
