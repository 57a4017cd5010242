// What the update tests share: the maker's server on 127.0.0.1 with its key,
// the program folder with the Atualiza table, and a helper that acts on a modal
// window once it shows.
#pragma once

#include "tests/support/servidores/servidor_http.h"

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/net/assinatura.h"

#include <QtCore/QTemporaryDir>
#include <functional>
#include <memory>

namespace atualteste {

// The maker's update server: files published with their signatures.
class Servidor {
public:
    Servidor();
    nettest::ServidorHttp& http() { return m_http; }
    QString url(const QByteArray& caminho) const { return m_http.url(caminho); }
    int pedidos(const QByteArray& caminho) const { return m_http.pedidos(caminho); }
    const rede::ParDeChaves& chaves() const { return m_chaves; }
    QString chavePublica() const { return QString::fromLatin1(m_chaves.publica); }

    // The file and its signature by the maker's key.
    void publicar(const QByteArray& caminho, const QByteArray& corpo);
    // The file with the signature of another key.
    void publicarAssinadoPorOutro(const QByteArray& caminho, const QByteArray& corpo);
    // A signed file whose transfer stops half-way (the connection is closed
    // after half of the announced bytes).
    void publicarCortado(const QByteArray& caminho, const QByteArray& corpo);
    // A signed file sent in `partes` pieces, `pausaMs` apart.
    void publicarLento(const QByteArray& caminho, const QByteArray& corpo, int partes, int pausaMs);

private:
    nettest::ServidorHttp m_http;
    rede::ParDeChaves m_chaves;
};

// A program folder with its "Banco" data folder holding the Atualiza table, a
// private folder for the downloaded programs, and a marker file that the test
// programs write their arguments to.
class Instalacao {
public:
    Instalacao();
    QString pastaPrograma() const; // with a trailing separator
    QString pastaPrivada() const;
    QString marcador() const;
    db::Table& tblAtualiza() { return *m_tabela; }
    void definirDataInstalada(const QDate& d);
    QDate dataInstalada();
    // A shell script that writes its arguments, one a line, to the marker.
    QByteArray programaMarcador() const;
    // Waits up to `ms` for the marker to appear; its contents, or null.
    QByteArray aguardarMarcador(int ms = 5000) const;
    QString arquivo(const QString& nome) const;

private:
    QTemporaryDir m_pasta;
    std::unique_ptr<db::Database> m_banco;
    std::unique_ptr<db::Table> m_tabela;
};

// Runs `f` on the first modal window of type T once it shows; fails the test
// when none shows within 15 s.
void quandoAbrir(const QMetaObject* tipo, std::function<void(QWidget*)> f);
template <class T>
void quandoAbrir(std::function<void(T*)> f)
{
    quandoAbrir(&T::staticMetaObject, [f](QWidget* w) { f(static_cast<T*>(w)); });
}

} // namespace atualteste
