create sequence c_auditoria;

-- Who did what. User -1 stands for nobody logged in; nivell is the record concerned, or 0. Rows outlive their user.
create table s_auditoria (
    registre integer not null primary key,
    data timestamp not null,
    usrregistre integer default -1 not null,
    maquina varchar(30),
    seccio varchar(30),
    operacio varchar(30),
    resultat varchar(40),
    nivell integer default 0 not null
);

create index s_auditoria_data on s_auditoria (data);

create trigger s_auditoria_key for s_auditoria before insert
as
begin
    if (coalesce(new.registre, 0) = 0) then
        new.registre = next value for c_auditoria;
    new.data = coalesce(new.data, cast('now' as timestamp));
    new.nivell = coalesce(new.nivell, 0);
end;

-- Appends a row that stays, whatever becomes of the caller's transaction.
create procedure grava_auditoria (
    usrregistre integer, maquina varchar(30), seccio varchar(30), operacio varchar(30), resultat varchar(40),
    nivell integer)
as
begin
    in autonomous transaction do
        insert into s_auditoria (usrregistre, maquina, seccio, operacio, resultat, nivell)
        values (:usrregistre, :maquina, :seccio, :operacio, :resultat, :nivell);
end;
