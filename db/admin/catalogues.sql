-- The small catalogues of the patient's record: where patients come from, and kinds of images, notices and
-- prescriptions.

create sequence c_procedencies;
create sequence c_origenes;
create sequence c_comercials;
create sequence c_classificacions_img;
create sequence c_tipus_avis start with 1;
create sequence c_tipus_recepta;

create table s_procedencias (
    procregistre integer not null primary key,
    procnom      varchar(70) collate unicode_ci_ai,
    otros        smallint default 0,  -- 1: the patient's record asks for details
    id           integer
);

create table s_origenes (
    orgregistre integer not null primary key,
    orgnom      varchar(70) collate unicode_ci_ai,
    otros       smallint default 0,
    id          integer
);

create table s_comercials (
    cmrregistre integer not null primary key,
    cmrnom      varchar(40) collate unicode_ci_ai,
    cmrcognom1  varchar(30) collate unicode_ci_ai,
    cmrcognom2  varchar(30) collate unicode_ci_ai,
    cmrmail     varchar(150),
    cmrtelefon  varchar(14),
    usrregistre integer  -- who entered the agent
);

create table classificacions_img (
    claregistre integer not null primary key,
    clanom      varchar(40) collate unicode_ci_ai
);

create trigger classificacions_img_alta for classificacions_img before insert
as
begin
    if (new.claregistre is null) then
        new.claregistre = next value for c_classificacions_img;
end;

create table tipus_avis (
    tavregistre integer not null primary key,
    tavcodi     varchar(8),
    tavnom      varchar(30) collate unicode_ci_ai,
    tavtexte    blob sub_type text,
    tavcarta    d_flag,  -- '1': the notice is sent as a letter
    id          integer
);

create table tipus_recepta (
    recregistre integer not null primary key,
    reccodi     varchar(8),
    recnom      varchar(30) collate unicode_ci_ai,
    rectexte    blob sub_type text,
    id          integer
);

-- Reserves the key of a new kind of prescription.
create procedure receptes_alta
returns (registre integer)
as
begin
    registre = next value for c_tipus_recepta;
    suspend;
end;

insert into s_procedencias (procregistre, procnom) values (0, '');
insert into s_origenes (orgregistre, orgnom) values (0, '');
insert into s_comercials (cmrregistre, cmrnom, cmrcognom1, cmrcognom2) values (0, '', '', '');
insert into classificacions_img (claregistre, clanom) values (0, 'SIN CLASIFICAR');
insert into tipus_avis (tavregistre, tavcodi, tavnom) values (0, '', '');
insert into tipus_avis (tavregistre, tavcodi, tavnom, tavcarta, tavtexte)
values (1, 'REV', 'REVISIÓN', '1',
        'Le recordamos que ha llegado el momento de su revisión. Llámenos y le daremos hora.');
