-- The symbols that can be drawn over a questionnaire's picture, in their order.
create table cs_simbols (
    nom    varchar(15) not null constraint pk_cs_simbols primary key,
    simbol blob,
    ordre  integer default 0 not null
);

create index ix_cs_simbols_ordre on cs_simbols (ordre);
