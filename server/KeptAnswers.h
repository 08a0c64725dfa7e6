// Answers kept between requests, so that an answer whose sources have not changed is sent again as it was, not
// built again. All are built from one generation of the database; each holds over a span of time.
#pragma once

#include "ContentCoding.h"

#include <QByteArray>
#include <QCache>
#include <QString>
#include <optional>

class KeptAnswers
{
public:
    // The span of time over which an answer stays what it was: from the time it was built up to, not including, the
    // next time that it compares with (empty: for ever). Times as the protocol writes them, which sort as text.
    struct Span
    {
        QString m_from;
        QString m_until;
    };

    // An answer's text, and its gzip form for the clients that take one (empty when it has none).
    struct Answer
    {
        QByteArray m_text;
        QByteArray m_gzip;
    };

    explicit KeptAnswers(qsizetype maxBytes) : m_kept(maxBytes) {}

    // The answer kept for the key, when the database is still at the generation it was built from and now lies in
    // its span. Answers of an older generation are dropped, all at once.
    std::optional<Answer> Find(const QString& key, quint64 generation, const QString& now)
    {
        Forget(generation);
        const Kept* kept = m_kept.object(key);
        if (!kept)
            return std::nullopt;
        if (now < kept->m_span.m_from || (!kept->m_span.m_until.isEmpty() && now >= kept->m_span.m_until))
        {
            m_kept.remove(key);
            return std::nullopt;
        }
        return kept->m_answer;
    }

    // Keeps the text, built at that generation, for its span, with its gzip form: made here once, it is sent as it is
    // to every client that takes it, and the bytes on the wire fall to a few percent of a long list's text. The least
    // recently used go when the bound is passed; an answer larger than the whole bound is not kept.
    Answer Keep(const QString& key, const QByteArray& text, quint64 generation, Span span)
    {
        Forget(generation);
        Answer answer{text, ContentCoding::Gzip(text)};
        // A short text (an empty list) comes out longer with gzip's frame around it.
        if (answer.m_gzip.size() >= text.size())
            answer.m_gzip.clear();
        const qsizetype cost = text.size() + answer.m_gzip.size() + key.size() * qsizetype(sizeof(QChar));
        m_kept.insert(key, new Kept{answer, std::move(span)}, cost);
        return answer;
    }

private:
    struct Kept
    {
        Answer m_answer;
        Span m_span;
    };

    void Forget(quint64 generation)
    {
        if (generation == m_generation)
            return;
        m_kept.clear();
        m_generation = generation;
    }

    // Costs are bytes.
    QCache<QString, Kept> m_kept;
    quint64 m_generation = 0;
};
