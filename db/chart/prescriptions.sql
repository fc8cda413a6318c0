-- The prescription being printed for a visit. Its row lives only while it is printed.

create table receptes (
    visregistre integer not null references visites on delete cascade,
    pacregistre integer not null references s_pacients on delete cascade,
    texte       blob sub_type text
);

create index receptes_visita on receptes (visregistre);
