// Internal to the generator: a portable deterministic draw, batched inserts,
// and the word lists that make names and addresses.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <optional>
#include <random>

#include "platform/db/transacao.h"

namespace gerador::interno {

// Draws from the standard 64-bit Mersenne Twister with our own reductions, so
// that a seed gives the same rows with any standard library.
class Sorteio {
public:
    explicit Sorteio(quint64 semente) : m_motor(semente) {}
    // a..b, both included.
    qint64 entre(qint64 a, qint64 b)
    {
        const quint64 v = m_motor();
        return b <= a ? a : a + static_cast<qint64>(v % static_cast<quint64>(b - a + 1));
    }
    bool chance(int porCento) { return entre(1, 100) <= porCento; }
    const char* um(const QList<const char*>& lista) { return lista.at(static_cast<int>(entre(0, lista.size() - 1))); }
    QString texto(const QList<const char*>& lista) { return QString::fromUtf8(um(lista)); }
    QString digitos(int n);

private:
    std::mt19937_64 m_motor;
};

// Rows of one table written many at a time (one INSERT with several VALUES).
class Insercao {
public:
    Insercao(db::Database& banco, const QString& tabela, const QStringList& colunas);
    ~Insercao();
    // Values in declared-column order, in the in-memory forms of the columns.
    void linha(QVariantList valores);
    void terminar();
    qint64 total() const { return m_total; }

private:
    void gravar();
    db::Database& m_banco;
    QString m_tabela;
    QStringList m_colunas;
    int m_porComando;
    QVariantList m_pendentes;
    int m_linhasPendentes = 0;
    qint64 m_total = 0;
};

// One transaction per step, committed every so many rows so that a large
// step neither holds a huge journal nor loses everything on a failure.
class Gravacao {
public:
    explicit Gravacao(db::Database& banco);
    ~Gravacao();
    void contar(qint64 linhas);
    void confirmar();

private:
    db::Database& m_banco;
    std::optional<db::Transacao> m_tx; // an unconfirmed one rolls back
    qint64 m_desde = 0;
};

QString cpf(Sorteio& s);  // formatted 999.999.999-99, with valid check digits
QString cnpj(Sorteio& s); // 99.999.999/9999-99
QString telefone(Sorteio& s, bool celular);
QString cep(Sorteio& s);

extern const QList<const char*> nomes;
extern const QList<const char*> sobrenomes;
extern const QList<const char*> empresas;
extern const QList<const char*> ruas;
extern const QList<const char*> bairros;
struct Cidade {
    const char* nome;
    const char* uf;
};
extern const QList<Cidade> cidades;
extern const QList<const char*> profissoes;
extern const QList<const char*> estadosCivis;

} // namespace gerador::interno
